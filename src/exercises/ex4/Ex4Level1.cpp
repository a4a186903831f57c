/*
 * Runs a level in which the nut carrying the chosen sound has to be dropped on the squirrel, and
 * gives the nuts their drag, eat and spit-back behaviour. InitializeLevel pairs words with nuts
 * and sets the tags that tie the right nut to the correct zone. NutSound scales its object and
 * animates the character, while the mouth-closing and bad-nut routines run on one shared host nut.
 * After a win, control passes with delays from CheckLevelCompletion through completeGame1 and
 * Conclude to moveGame1.
 */
#include "exercises/ex4/Ex4Level1.h"

#include "exercises/framework/Shredder.h"
#include "interaction/SceneManager.h"
#include "interaction/ScriptAnimCharacter.h"
#include "learner/AccountManager.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Collider.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

VL_COMPONENT(Ex4Level1)
VL_COMPONENT(NutSound)

void Ex4Level1::Describe(vl::Describer<Ex4Level1>& d) {
    d.base<Exercise4Level>();
    d.field("nuts", &Ex4Level1::nuts);
    d.field("correctDropZone", &Ex4Level1::correctDropZone);
    d.field("incorrectDropZone", &Ex4Level1::incorrectDropZone);
    d.message("completeGame1", &Ex4Level1::completeGame1);
    d.message("moveGame1", &Ex4Level1::moveGame1);
}

void Ex4Level1::InitializeLevel() {
    Exercise4Level::InitializeLevel();
    const std::string sound = ChosenSound("Ex4Level1 :: InitializeLevel");
    if (sound.empty()) return;
    // A reference, so the fetched and shuffled words replace the manager's own list.
    WordDataList& items = gameManager->listWords;
    items = WordProvider::Shared()->GetWordsExercise4(sound, levelInfo ? levelInfo->number : 1);
    Utils::Shuffle(items);
    if (items.size() < nuts.size())
        vl::Log::Error("Ex4Level1 :: InitializeLevel :: " + std::to_string(items.size()) + " sounds for " +
                       std::to_string(nuts.size()) + " nuts");
    for (size_t i = 0; i < nuts.size(); ++i) {
        ScriptDragAndDrop* nut = nuts[i].get();
        if (!nut) continue;
        // Nuts beyond the number of words are hidden; SwitchInteraction later skips them because
        // they are inactive.
        if (i >= items.size()) {
            nut->gameObject()->SetActive(false);
            continue;
        }
        vl::Log::Info("Ex4Level1 :: nut " + std::to_string(i) + " : " + items[i]->Text());
        if (items[i]->Text() == sound) {
            // The right nut and the correct zone share the nut's index as their tag, while the
            // other nuts share -1 with the incorrect zone. With the sound at index 2 of three
            // nuts, the nuts get -1, -1 and 2, and the correct zone gets 2.
            nut->tagDragAndDrop = static_cast<int>(i);
            if (correctDropZone) correctDropZone->tagDragAndDrop = static_cast<int>(i);
        } else {
            nut->tagDragAndDrop = -1;
        }
        SetWordData(nut->gameObject(), items[i], false);
    }
    if (incorrectDropZone) incorrectDropZone->tagDragAndDrop = -1;
    vl::Analytics::LogEvent(SceneManager::CurrentSceneName() + " Playing with sound : " + sound + " From " +
                            AccountManager::Shared().openedGameFrom);
}

bool Ex4Level1::CheckLevelCompletion() {
    // Keeps a later check from scheduling the conclusion a second time.
    if (Won()) return false;
    if (!Exercise4Level::CheckLevelCompletion()) return false;
    Invoke("completeGame1", kConclusionDelay);
    // Switched off at once, so nothing can be dragged during the delay before completeGame1.
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    return false;
}

void Ex4Level1::completeGame1() { StartRoutine(Conclude(), "Conclude"); }

vl::Routine Ex4Level1::Conclude() {
    auto clip = ContentManager::Shared().Load<vl::AudioClip>(kConclusion);
    if (!clip) vl::Log::Warning(std::string("Ex4Level1 :: completeGame1 :: no clip ") + kConclusion);
    // At most a second for a clip still decoding, as every played clip.
    for (float waited = 0; clip && !clip->ready() && clip->loadState() != vl::AudioDataLoadState::Failed && waited < 1.f;
         waited += vl::Time::deltaTime)
        co_await vl::NextFrame();
    // Stays 0 when no clip became ready, so the level still moves on after half a second. A 4
    // second clip gives 4.5 seconds.
    float length = 0;
    if (clip && clip->ready()) {
        length = clip->length();
        // Said by the squirrel, so its mouth moves with the line.
        if (auto* host = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr) {
            host->StartAnimationTalk(clip);
        } else if (auto* source = character ? character->GetComponent<vl::AudioSource>() : nullptr) {
            // Without a ScriptAnimCharacter the line is still heard, played directly on the
            // character's audio source.
            source->clip = clip;
            source->Play();
        }
    }
    Invoke("moveGame1", length + 0.5f);
}

void Ex4Level1::moveGame1() { AnimEnd(4); }

void Ex4Level1::SwitchInteraction(bool enabled) {
    for (auto& nut : nuts)
        if (nut && nut->gameObject()->activeSelf()) DisableCollider(nut->gameObject(), enabled);
}

void NutSound::Describe(vl::Describer<NutSound>& d) {
    d.field("dragScale", &NutSound::dragScale);
    d.field("dropScale", &NutSound::dropScale);
    d.field("scaleTime", &NutSound::scaleTime);
    d.field("sprite", &NutSound::sprite);
    d.field("correctDropZone", &NutSound::correctDropZone);
    d.field("incorrectDropZone", &NutSound::incorrectDropZone);
    d.field("levelManager", &NutSound::levelManager);
    d.field("waitAnim", &NutSound::waitAnim);
    d.field("eatAnimGood", &NutSound::eatAnimGood);
    d.field("eatAnimBad", &NutSound::eatAnimBad);
    d.field("standAnim", &NutSound::standAnim);
    d.field("squirrelEats", &NutSound::squirrelEats);
    d.field("badNut", &NutSound::badNut);
    d.message("OnDragStart", &NutSound::OnDragStart);
    d.message("OnDragEnd", &NutSound::OnDragEnd);
    d.message("OnDrop", &NutSound::OnDrop);
    d.message("OnPositionRestored", &NutSound::OnPositionRestored);
    d.message("PlayGoodEatAnim", &NutSound::PlayGoodEatAnim);
    d.message("PlayBadEatAnim", &NutSound::PlayBadEatAnim);
    d.message("StopWaitAnim", &NutSound::StopWaitAnim);
    d.message("PlayBadAnim", &NutSound::PlayBadAnim);
}

void NutSound::Start() {
    if (!levelManager) levelManager = gameObject()->GetComponentInParent<Ex4Level1>();
    // animPlayer is static: the first nut to get here copies itself to make the host, and once
    // that is set, later Start calls skip this block.
    if (!animPlayer) {
        vl::GameObject* parent = levelManager ? levelManager->gameObject() : transform()->parent() ? transform()->parent()->gameObject() : nullptr;
        vl::GameObject* copy = vl::Object::Instantiate(gameObject(), parent);
        if (copy) {
            copy->SetName(kHostName);
            // Hidden by a zero scale and not by deactivation, so the copy stays active while it
            // hosts the routines.
            copy->transform()->SetLocalScale(vl::Vector3(0, 0, 0));
            // Never seen, never touched, never taken by a zone.
            for (auto* c : copy->GetComponentsInChildren<vl::Collider>(true)) c->SetEnabled(false);
            if (auto* drag = copy->GetComponent<ScriptDragAndDrop>()) drag->draggable = false;
            animPlayer = copy->GetComponent<NutSound>();
        }
    }
    // Receives the lookup's error text, which is not used: with no character, characterAnim stays
    // empty and the methods below test it before use.
    std::string tagError;
    if (vl::GameObject* squirrel = vl::GameObject::FindWithTag("Character", &tagError))
        characterAnim = squirrel->GetComponentInChildren<vl::Animation>(true);
    // Over the host's own clips: its talk plays a body clip whenever its
    // audio source plays, and the eating sounds play there too.
    if (characterAnim)
        for (const std::string* clip : {&waitAnim, &eatAnimGood, &eatAnimBad})
            if (vl::AnimationState* s = characterAnim->GetState(*clip)) s->layer = kEatLayer;
    // The size the nut returns to after a drag or after being spat out.
    defaultScale = transform()->localScale();
}

NutSound* NutSound::Host() { return animPlayer ? animPlayer.get() : this; }

void NutSound::OnDragStart() {
    PlayWaitAnim();
    MagGlass::ScaleTo(gameObject(), MagGlass::Uniform(dragScale), scaleTime);
}

void NutSound::PlayWaitAnim() {
    if (!characterAnim) return;
    // StopWaitAnim plays this clip backwards, so its speed may still be -1 and its time below 0.
    // Both are put right before the mouth opens again.
    if (vl::AnimationState* s = characterAnim->GetState(waitAnim)) {
        s->speed = 1;
        if (s->time < 0) s->time = 0;
    }
    characterAnim->Play(waitAnim);
}

void NutSound::OnDragEnd() {
    // Stopped here rather than inside the routine, which must not end itself.
    NutSound* host = Host();
    host->StopAllRoutines();
    host->StartRoutine("StopWaitAnim");
    MagGlass::ScaleTo(gameObject(), defaultScale, scaleTime);
}

// Closes the mouth by playing the opening clip backwards while fading to the standing pose.
vl::Routine NutSound::StopWaitAnim() {
    if (characterAnim) {
        if (vl::AnimationState* s = characterAnim->GetState(waitAnim)) {
            s->speed = -1;
            // A time past the end would have to run back to the clip's length before the mouth
            // moved, so it is cut to that length.
            if (s->time > s->length()) s->time = s->length();
            if (!characterAnim->IsPlaying(waitAnim)) {
                // A clip that is no longer playing is restarted from its end, so there is
                // something to rewind.
                s->time = s->length();
                characterAnim->Play(waitAnim);
            }
            // At speed -1 the time reached is also the time left to rewind, so the fade lasts as
            // long: a release 0.6 seconds into the clip fades over 0.6 seconds.
            characterAnim->CrossFade(standAnim, s->time);
        }
    }
    co_await vl::NextFrame();
}

void NutSound::LevelInteraction(bool enabled) {
    if (!levelManager) return;
    levelManager->EnabledInteraction(enabled);
    levelManager->EnabledCharacterInteraction(enabled);
}

void NutSound::PlayOnSquirrel(const std::string& clip) {
    vl::AudioSource* source = characterAnim ? characterAnim->GetComponent<vl::AudioSource>() : nullptr;
    if (!source) return;
    auto found = ContentManager::Shared().Load<vl::AudioClip>(clip);
    if (!found) {
        vl::Log::Warning("NutSound :: no clip " + clip);
        return;
    }
    source->clip = found;
    source->Play();
}

void NutSound::OnDrop(vl::GameObject* sender) {
    if (characterAnim)
        if (auto* host = characterAnim->GetComponent<ScriptAnimCharacter>()) {
            auto* source = characterAnim->GetComponent<vl::AudioSource>();
            // Ends any line being spoken first, because PlayOnSquirrel puts its clip on the same
            // audio source.
            if (host->isTalking() || (source && source->isPlaying())) host->StopTalk();
        }
    // Interaction stays off during the eating; within this class only OnPositionRestored turns it
    // back on.
    LevelInteraction(false);
    // Anything but the correct zone's own object, a null sender included, counts as a bad nut.
    bool right = sender && correctDropZone && sender == correctDropZone->gameObject();
    PlayOnSquirrel(right ? squirrelEats : badNut);
    StartRoutine(ScaleThen(dropScale, right ? "PlayGoodEatAnim" : "PlayBadEatAnim"), "ScaleThen");
}

// Sends the message once the scaling time has passed, or at once when scaleTime is 0. The method
// goes by name, so the strings given by OnDrop must match those registered in Describe.
vl::Routine NutSound::ScaleThen(float scale, std::string method) {
    MagGlass::ScaleTo(gameObject(), MagGlass::Uniform(scale), scaleTime);
    if (scaleTime > 0) co_await vl::Wait(scaleTime);
    CallMessage(method);
}

void NutSound::PlayGoodEatAnim() {
    if (sprite) sprite->SetActive(false);
    if (characterAnim) characterAnim->Play(eatAnimGood);
}

void NutSound::PlayBadEatAnim() {
    NutSound* host = Host();
    host->StopAllRoutines();
    // The nut passes itself along, since the routine runs on the host and has to know which nut to
    // hide and bring back.
    host->StartRoutine("PlayBadAnim", vl::Value(static_cast<vl::Component*>(this)));
}

void NutSound::OnPositionRestored() { LevelInteraction(true); }

// Runs on the host: the animation, clip names and incorrect zone are the host's, while the sprite,
// scale and scale time come from the nut passed in.
vl::Routine NutSound::PlayBadAnim(vl::Ref<NutSound> nut) {
    if (!nut) co_return;
    if (nut->sprite) nut->sprite->SetActive(false);
    float wait = 0;
    if (characterAnim) {
        characterAnim->Play(eatAnimBad);
        // Waits until kSpitTime before the clip's end: a 5 second clip gives 3.1 seconds. A clip
        // shorter than 1.9 seconds gives a negative value and no wait.
        if (vl::AnimationState* s = characterAnim->GetState(eatAnimBad)) wait = s->length() - kSpitTime;
    }
    if (wait > 0) co_await vl::Wait(wait);
    // The nut may have been destroyed during the wait, so it is tested again.
    if (!nut) co_return;
    if (nut->sprite) nut->sprite->SetActive(true);
    MagGlass::ScaleTo(nut->gameObject(), nut->defaultScale, nut->scaleTime);
    if (incorrectDropZone) {
        // The linked object has to be fetched before UnlinkObject clears the zone's side; the
        // nut's own side is released first.
        if (vl::GameObject* linked = incorrectDropZone->GetObjectLinked())
            if (auto* drag = linked->GetComponent<ScriptDragAndDrop>()) drag->Unlink(true, false);
        incorrectDropZone->UnlinkObject();
    }
    if (characterAnim) characterAnim->CrossFade(waitAnim, kSpitTime);
    // The nut is out: the mouth closes again.
    co_await vl::Wait(kSpitTime);
    if (characterAnim) characterAnim->CrossFade(standAnim, 0.3f);
}
