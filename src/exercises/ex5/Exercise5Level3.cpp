/*
 * Asks the child to match spoken syllables to zones, one question per syllable. Awake picks up to
 * four syllables, and InitializeLevel deals them at random to the zones, keeping clikZones and
 * usedSyllabsList in step so that index i means the same question in both. A round runs from
 * ClickedOnRadio to CheckAnswer; a right answer is spoken by the radio, whose end reaches AnimEnd
 * as animRead and leads to NextQuestion. After the last syllable the host's happy animation comes
 * first, then Complete.
 */
#include "exercises/ex5/Exercise5Level3.h"

#include "interaction/ScenarioPlayer.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptReadText.h"
#include "learner/WordProvider.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "server/TovrinAnalytics.h"
#include "services/ContentManager.h"
#include "services/Utilities.h"

VL_COMPONENT(Exercise5Level3)

void Exercise5Level3::Describe(vl::Describer<Exercise5Level3>& d) {
    d.base<LevelManager<GameManager>>();
    d.field("clikZones", &Exercise5Level3::clikZones);
    d.field("radio", &Exercise5Level3::radio);
    d.field("particleGoodAnswer", &Exercise5Level3::particleGoodAnswer);
    d.message("ClickedOnRadio", &Exercise5Level3::ClickedOnRadio);
    d.message("CheckAnswer", &Exercise5Level3::CheckAnswer);
}

void Exercise5Level3::Awake() {
    WordProvider* words = WordProvider::Shared();
    // No syllable group for the word's initial reads as an empty list.
    std::optional<std::vector<std::string>> list = words ? words->GetListSyllabs() : std::nullopt;
    allowedSyllabsList = list.value_or(std::vector<std::string>{});
    // Four is also the number of "syllabN" events that PlayEvent knows.
    if (allowedSyllabsList.size() > 4) allowedSyllabsList.resize(4);
}

void Exercise5Level3::InitializeLevel() {
    LevelManager<GameManager>::InitializeLevel();
    std::vector<std::string> pool = allowedSyllabsList;
    size_t n = pool.size();
    std::vector<vl::Ref<vl::GameObject>> kept;
    for (size_t i = 0; i < clikZones.size(); ++i) {
        vl::GameObject* zone = clikZones[i].get();
        if (!zone) continue;
        // Used syllables and pool always add up to n, so the pool is not empty when the draw below
        // runs. With three syllables and four zones, the fourth zone is hidden and dropped from
        // clikZones, so DisplayClickZones cannot bring it back.
        if (kept.size() >= n) {
            zone->SetActive(false);
            continue;
        }
        int k = vl::Random::Int(0, static_cast<int>(pool.size()) - 1);
        std::string syllab = pool[static_cast<size_t>(k)];
        // Removing the drawn entry keeps it from being dealt to a second zone.
        pool.erase(pool.begin() + k);
        if (auto* read = zone->GetComponent<ScriptReadText>()) read->SetText(syllab);
        usedSyllabsList.push_back(syllab);
        kept.push_back(zone);
    }
    // Null and surplus zones are gone from here on, and clikZones[i] shows usedSyllabsList[i].
    clikZones = kept;
    currentSyllabIndex = 0;
    EnabledInteraction(false);
    if (usedSyllabsList.empty()) {
        // Nothing to ask: the level ends here rather than reading an empty list.
        vl::Log::Error("Exercise5Level3 :: InitializeLevel :: no syllable for the word, the level ends");
        EnabledRadio(false);
        // Set before Complete so that an id 1 arriving later does not open the radio and zones
        // again.
        completed_ = true;
        Complete();
        return;
    }
    if (auto* read = radio ? radio->GetComponent<ScriptReadText>() : nullptr) read->SetText(usedSyllabsList[0]);
    EnabledCharacterInteraction(true);
    gameManager->selection.insert(gameManager->selection.end(), usedSyllabsList.begin(), usedSyllabsList.end());
    TovrinAnalytics::Shared().SendMetric(2, 1);
}

void Exercise5Level3::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    const std::string& value = p_ActionEvent->valueField();
    static const char* const events[] = {"syllab1", "syllab2", "syllab3", "syllab4"};
    for (size_t i = 0; i < 4; ++i) {
        if (value != events[i]) continue;
        // With two syllables, "syllab3" gives i = 2 and has nothing to say. The event is marked
        // finished at once so the talk can move on.
        if (i >= usedSyllabsList.size() || i >= clikZones.size()) {
            p_ActionEvent->isFinished = true;
            return;
        }
        StartRoutine(WaitPlaySound(p_ActionEvent, usedSyllabsList[i]));
        vl::GameObject* text = clikZones[i] ? Utilities::GetChildByName(clikZones[i].get(), "Text") : nullptr;
        if (auto* mesh = text ? text->GetComponent<vl::TextMesh>() : nullptr) mesh->color = vl::Color(0, 0.63f, 0.3f, 1);
        return;
    }
    p_ActionEvent->isFinished = true;
}

void Exercise5Level3::SkipScenario(std::string scenarioName) {
    vl::Log::Info("SkipScenario = " + scenarioName);
    LevelManager<GameManager>::SkipScenario(scenarioName);
    StopHost();
}

void Exercise5Level3::AdviceTalk() {
    vl::Log::Info("AdviceTalk");
    // The intro restarts only if the player did not skip one already running.
    if (scenarioPlayer && scenarioPlayer->Skip(GetIntroActionsKey())) return;
    Intro();
}

void Exercise5Level3::AnimEnd(int animId) {
    if (animId == 1) {
        if (completed_) return;
        EnabledRadio(true);
        DisplayClickZones(true);
    } else if (animId == animRead) {
        // With three syllables, indexes 0 and 1 go straight to the next question; index 2 gets the
        // host's happy animation first. Both paths end in the animHappyId branch.
        if (currentSyllabIndex < static_cast<int>(usedSyllabsList.size()) - 1) {
            AnimEnd(animHappyId);
            return;
        }
        auto* anim = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr;
        EnabledCharacterInteraction(false);
        if (anim) anim->StartAnimationHappy(animHappyId);
        else AnimEnd(animHappyId);
    } else if (animId == animHappyId) {
        NextQuestion();
    } else {
        LevelManager<GameManager>::AnimEnd(animId);
    }
}

// Answers open only after the child has asked for the sound; CheckAnswer closes them again on a
// right answer.
void Exercise5Level3::ClickedOnRadio(vl::GameObject*) {
    if (auto* read = radio ? radio->GetComponent<ScriptReadText>() : nullptr) read->ReadText();
    EnabledInteraction(true);
}

// The lookup goes by tag instead of the radio field because CheckAnswer makes the zone's reader
// speak through the tag "Radio".
bool Exercise5Level3::RadioCanSay(const std::string& syllab) const {
    std::string error;
    vl::GameObject* tagged = vl::GameObject::FindWithTag("Radio", &error);
    return tagged && tagged->GetComponent<ScriptAnimCharacter>() && ContentManager::Shared().ClipExists(syllab);
}

void Exercise5Level3::CheckAnswer(vl::GameObject* zone) {
    auto* read = zone ? zone->GetComponent<ScriptReadText>() : nullptr;
    if (!read || currentSyllabIndex >= static_cast<int>(usedSyllabsList.size())) return;
    const std::string& asked = usedSyllabsList[static_cast<size_t>(currentSyllabIndex)];
    // The texts are compared, not the zone indexes, so if the list holds a syllable twice, either
    // zone is right. A wrong answer leaves the radio, the zones and the question as they are.
    if (read->GetText() != asked) {
        WrongAnswer();
        return;
    }
    // Both are locked before anything sounds, so a second tap cannot answer the same question
    // twice.
    EnabledRadio(false);
    EnabledInteraction(false);
    // Only the right zone stays in view; NextQuestion shows the others again.
    for (auto& z : clikZones)
        if (z && z.get() != zone) z->SetActive(false);
    if (particleGoodAnswer) {
        particleGoodAnswer->SetActive(true);
        particleGoodAnswer->transform()->SetPosition(zone->transform()->position());
        if (auto* p = particleGoodAnswer->GetComponent<vl::ParticleSystem>()) p->Play();
    }
    if (!RadioCanSay(asked)) {
        // Silence would never report its end: go on as if the radio had spoken.
        vl::Log::Warning("Exercise5Level3 :: the radio cannot say " + asked + ", going on");
        AnimEnd(animRead);
        return;
    }
    // As delegate, the level receives the end of the radio's speech as AnimEnd(animRead); without
    // it the round would not advance.
    if (auto* anim = radio ? radio->GetComponent<ScriptAnimCharacter>() : nullptr) anim->animCharacterDelegate = this;
    read->characterTalkingTag = "Radio";
    read->ReadTextWithId(animRead);
}

// The zones come back into view but stay untappable until the radio is tapped for the new
// syllable.
void Exercise5Level3::NextQuestion() {
    ++currentSyllabIndex;
    DisplayClickZones(true);
    if (currentSyllabIndex < static_cast<int>(usedSyllabsList.size())) {
        if (auto* read = radio ? radio->GetComponent<ScriptReadText>() : nullptr)
            read->SetText(usedSyllabsList[static_cast<size_t>(currentSyllabIndex)]);
        EnabledRadio(true);
        return;
    }
    // The host's delegate is cleared before Complete, as the level has no more questions to
    // advance.
    if (auto* anim = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr)
        anim->animCharacterDelegate = nullptr;
    if (auto* anim = radio ? radio->GetComponent<ScriptAnimCharacter>() : nullptr) anim->StartAnimationDisappear(0);
    completed_ = true;
    Complete();
}

void Exercise5Level3::EnabledRadio(bool on) {
    if (auto* click = radio ? radio->GetComponent<ScriptClickableElement>() : nullptr) click->isClickable = on;
}

void Exercise5Level3::DisplayClickZones(bool on) {
    for (auto& z : clikZones)
        if (z) z->SetActive(on);
}

// Covers the zones only; the radio has its own switch in EnabledRadio.
void Exercise5Level3::SwitchInteraction(bool enabled) {
    for (auto& z : clikZones)
        if (auto* click = z ? z->GetComponent<ScriptClickableElement>() : nullptr) click->isClickable = enabled;
}
