/*
 * Matches birds to the playable vowels by position in two lists, mBirdList and mVowelList, and
 * turns a tap into the exercise's vowel. InitializeLevel fetches the vowels and EnableBirds
 * dresses the birds, looking up in the child's state which vowels were already played. A tap runs
 * onBirdClic, which locks the level and gives the vowel to the manager, and then ReadVowel, which
 * speaks it and completes the level. IntroWithParams reaches completion directly with a given
 * vowel.
 */
#include "exercises/ex3/Exercise3Intro.h"

#include "interaction/ScriptClickableElement.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "services/Utilities.h"

VL_COMPONENT(Exercise3Intro)

void Exercise3Intro::Describe(vl::Describer<Exercise3Intro>& d) {
    d.base<Exercise3Level>();
    d.field("mBirdList", &Exercise3Intro::mBirdList);
    d.message("onBirdClic", &Exercise3Intro::onBirdClic);
}

void Exercise3Intro::InitializeLevel() {
    Exercise3Level::InitializeLevel();
    EnabledInteraction(true);
    EnabledCharacterInteraction(true);
    transform()->SetPosition(vl::Vector3(0, 0, 0));
    WordProvider* words = WordProvider::Shared();
    // A missing provider is handled like one with no vowels: the error is logged and the birds are
    // left as they are.
    mVowelList = words ? words->GetListVowelAvailable() : std::vector<std::string>{};
    if (mVowelList.empty()) {
        vl::Log::Error("Exercise3Intro :: mVowelList is incorrect (null or empty)");
        return;
    }
    Verbose("Exercise3Intro :: Init with " + std::to_string(mVowelList.size()) + " vowels.");
    if (!mBirdList.empty()) EnableBirds();
}

void Exercise3Intro::EnableBirds() {
    KidState* state = CurrentKidAccess::State();
    for (size_t i = 0; i < mBirdList.size(); ++i) {
        vl::GameObject* bird = mBirdList[i].get();
        if (!bird) continue;
        // With 5 birds and 3 vowels, birds 0 to 2 are shown and 3 and 4 are hidden. Vowels beyond
        // the last bird get no bird.
        bool shown = i < mVowelList.size();
        bird->SetActive(shown);
        if (!shown) continue;
        const std::string& vowel = mVowelList[i];
        // ReadVowel later speaks from this word data, so it must hold the same vowel as the text
        // on the bird.
        SetWordData(bird, std::make_shared<WordData>(vowel, std::nullopt), false);
        if (auto* mesh = bird->GetComponentInChildren<vl::TextMesh>(true)) mesh->text = vowel;
        // Without a child state every vowel counts as not played, so all the shown birds talk and
        // sparkle.
        bool played = state && state->exercise3State.IsPlayedWith(vowel);
        if (auto* anim = bird->GetComponent<vl::Animation>()) anim->Play(played ? kStandClip : kTalkClip);
        if (auto* sparkles = bird->GetComponentInChildren<vl::ParticleSystem>(true)) {
            sparkles->emissionEnabled = !played;
            if (played) sparkles->Stop(true, true);
            else sparkles->Play();
        }
        if (i == 2) {
            // The third bird looks up at the child.
            vl::GameObject* body = Utilities::GetChildByName(bird, "body");
            if (vl::GameObject* eye = Utilities::GetChildByName(body, "eye 1")) {
                eye->transform()->SetLocalPosition(vl::Vector3(-0.09f, 0.356f, -0.1f));
                eye->transform()->Rotate(vl::Vector3(0, 0, 12));
            }
        }
    }
}

void Exercise3Intro::onBirdClic(vl::GameObject* source) {
    if (!source || Won()) return;
    // The list's size stands for "not found", since no bird can have that index. A tap from an
    // object outside the list is ignored without an error.
    size_t index = mBirdList.size();
    for (size_t i = 0; i < mBirdList.size(); ++i)
        if (mBirdList[i].get() == source) index = i;
    if (index == mBirdList.size()) return;
    // A listed bird can lack a vowel when there are fewer vowels than birds; this keeps the lookup
    // below in range.
    if (index >= mVowelList.size()) {
        vl::Log::Error("Exercise3Intro :: onBirdClic :: no vowel for bird " + std::to_string(index));
        return;
    }
    const std::string vowel = mVowelList[index];
    Verbose("Exercise3Intro :: Clic on bird : " + std::to_string(index));
    Verbose("Exercise3Intro :: Selected vowel : " + vowel);
    // Marked before the vowel is read, so a second tap during the reading stops at the Won test
    // above.
    MarkWon();
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    // The reading starts only if the manager accepts the vowel.
    if (!gameManager || !gameManager->SetSelectedVowel(vowel)) return;
    StartRoutine(ReadVowel(source), "ReadVowel");
}

vl::Routine Exercise3Intro::ReadVowel(vl::GameObject* p_SelectedBird) {
    vl::Ref<vl::GameObject> bird(p_SelectedBird);
    // Without a host character or a bird there is neither reading nor pause, and the level
    // completes at once.
    if (character && bird) {
        co_await ReadWord(bird->GetComponentInChildren<ScriptHandleWordData>(true));
        co_await vl::Wait(0.5f);
    }
    Complete();
}

vl::Routine Exercise3Intro::ReadWord(ScriptHandleWordData* wordHandler) {
    // Adds only the name that the shared routine puts in its error when the bird has no word
    // holder.
    co_await Exercise3Level::ReadWord(wordHandler, "Exercise3Intro");
}

// Bypasses onBirdClic and ReadVowel, so no bird speaks. Complete is called even without a manager.
void Exercise3Intro::IntroWithParams(std::string initializer) {
    if (gameManager) gameManager->SetSelectedVowel(initializer);
    Complete();
}

// Sets the tap flag on the birds' clickable elements; empty slots and birds without such an
// element are passed over.
void Exercise3Intro::SwitchInteraction(bool enabled) {
    for (auto& bird : mBirdList)
        if (bird)
            if (auto* click = bird->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = enabled;
}
