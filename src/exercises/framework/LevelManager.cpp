/*
 * Drives one exercise level from Start to the hand-over to the next. Start binds the level's
 * partners or marks it inert, and an inert level refuses its talks and answers. The moves hand a
 * talk and its tag to the scenario player; the tag comes back through EndScenario, is parsed to a
 * number and reaches AnimEnd, where the completion tag sends the manager on. While a talk runs,
 * its sounds, waits, movies and events arrive here as actions, and setting isFinished on them lets
 * the talk continue. Once set, won_ stays set and keeps interaction from being switched on again.
 */
#include "exercises/framework/LevelManager.h"

#include <algorithm>

#include "server/TovrinAnalytics.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScenarioProvider.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "learner/WordProvider.h"
#include "learner/WordRestriction.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

// The strings are contracts with other code: Start hands the name "AdviceTalk" to the host's
// clickable element, and Shredder sends "RightAnswer" and "WrongAnswer" up the hierarchy. Renaming
// a method is harmless, renaming its string cuts the caller off.
void LevelBase::Describe(vl::Describer<LevelBase>& d) {
    d.field("isParametrableIntro", &LevelBase::isParametrableIntro);
    d.field("soundWrongAnswer", &LevelBase::soundWrongAnswer);
    d.field("soundRightAnswer", &LevelBase::soundRightAnswer);
    d.field("wordSpeaker", &LevelBase::wordSpeaker);
    d.field("DEBUG", &LevelBase::DEBUG);
    d.message("AdviceTalk", &LevelBase::AdviceTalk);
    d.message("RightAnswer", &LevelBase::RightAnswer);
    d.message("WrongAnswer", &LevelBase::WrongAnswer);
    d.message("Complete", &LevelBase::Complete);
}

void LevelBase::Verbose(const std::string& line) const {
    if (DEBUG) vl::Log::Info(line);
}

// Number 3 with the suffix "intro" gives "level3intro"; without a level record the number is 0.
// RetrieveLevelSounds fetches the talks by these keys and SkipIntroOrAdvise names the intro by the
// same key, so both depend on this one format.
std::string LevelBase::Key(const char* suffix) const {
    return "level" + std::to_string(levelInfo ? levelInfo->number : 0) + suffix;
}

// The order matters: manager and level record are found before RetrieveLevelSounds, which gives up
// without either, and Intro plays what that call fetched. Each missing partner is logged before
// the inert check, so one run reports them all.
void LevelBase::Start() {
    scenarioPlayer = GetComponent<ScenarioPlayer>();
    if (scenarioPlayer) scenarioPlayer->Subscribe(this);
    else vl::Log::Error("LevelManager :: scenarioPlayer is null");
    Verbose("LevelManager :: Start");
    std::string tagError;
    BindManager(vl::GameObject::FindWithTag("GameManager", &tagError));
    levelInfo = GetComponent<LevelInfo>();
    RetrieveLevelSounds();
    if (!levelInfo) vl::Log::Error("LevelManager :: Start :: no LevelInfo on " + name());
    // Without these nothing the level does can reach the child; it waits inert
    // rather than half-working.
    if (!scenarioPlayer || !Manager() || !levelInfo) {
        inert_ = true;
        return;
    }
    GameManager* manager = Manager();
    // Skipped for a parametrable intro, which works from the word already selected in the provider
    // (see Intro).
    if (!isParametrableIntro)
        if (WordProvider* words = WordProvider::Shared()) words->InitWordPlayed(manager->exerciseId, &manager->selection);
    character = vl::GameObject::FindWithTag("Character", &tagError);
    // A missing host is logged but does not make the level inert: the talks still run, and
    // WaitPlaySound finishes the lines that have no speaker.
    if (character) {
        if (auto* host = character->GetComponent<ScriptAnimCharacter>()) host->animCharacterDelegate = this;
        if (auto* click = character->GetComponentInChildren<ScriptClickableElement>(true)) {
            click->function = "AdviceTalk";
            click->target = gameObject();
        }
    } else {
        vl::Log::Error("LevelManager :: Start :: no character found");
    }
    EnabledInteraction(true);
    // The intro starts before the level is laid out, so its first actions may arrive while
    // initialized_ is still false; an override that reads laid-out objects has to ask
    // Initialized() first.
    Intro();
    InitializeLevel();
    initialized_ = true;
}

void LevelBase::OnDestroy() {
    // The player was given a pointer to this level in Start and must not call it after
    // destruction. The player may itself be gone by now, hence the test.
    if (auto* player = scenarioPlayer.get()) player->UnSubscribe(this);
}

void LevelBase::RetrieveLevelSounds() {
    if (!Manager()) {
        vl::Log::Error("LevelManager :: RetrieveLevelSounds :: null GameManager");
        return;
    }
    if (!levelInfo) return;
    ScenarioProvider& provider = ScenarioProvider::Shared();
    talkIntro = provider.GetScenarioItem(GetIntroActionsKey(), "", "");
    talkAdvice = provider.GetScenarioItem(GetAdviceActionsKey(), "", "");
    talkRightAnswer = provider.GetScenarioItem(GetRightAnswerActionsKey(), "", "");
    talkWrongAnswer = provider.GetScenarioItem(GetWrongAnswerActionsKey(), "", "");
    talkComplete = provider.GetScenarioItem(GetCompleteActionsKey(), "", "");
}

void LevelBase::InitializeLevel() {
    TovrinAnalytics& metrics = TovrinAnalytics::Shared();
    // Exercise 2, level number 5 gives "2-5".
    if (levelInfo) metrics.analyticsDimensions[1] = std::to_string(levelInfo->exercise) + "-" + std::to_string(levelInfo->number);
    metrics.Start();
    Verbose("LevelManager :: InitializeLevel");
}

void LevelBase::EnabledInteraction(bool enabled) {
    // Only switching on is refused after a win. Switching off passes, which Complete needs because
    // it marks the win first.
    if (enabled && won_) return;
    Verbose(std::string("LevelManager :: EnabledInteraction ") + (enabled ? "True" : "False"));
    SwitchInteraction(enabled);
}

void LevelBase::EnabledCharacterInteraction(bool enabled) {
    if (enabled && won_) return;
    SetColliderEnabled(character.get(), enabled);
    Verbose(std::string("LevelManager :: EnabledCharacterInteraction ") + (enabled ? "True" : "False"));
}

void LevelBase::AnimEnd(int animId) {
    Verbose("LevelManager :: AnimEnd " + std::to_string(animId));
    // 4 is kTagComplete after parsing, so the two must change together. The manager moves on when
    // the completion talk ends, not when the winning move is made.
    if (animId == 4 && Manager()) Manager()->NextLevel(nullptr);
}

// A parametrable intro asks WordRestriction for an initializer built from the selected word and
// the exercise number. A missing or empty one falls back to the regular intro, so the level still
// gets a talk.
void LevelBase::Intro() {
    if (inert_) return;
    if (isParametrableIntro && levelInfo) {
        WordProvider* words = WordProvider::Shared();
        WordDataPtr word = words ? words->wordSelected() : nullptr;
        std::optional<std::string> initializer =
            WordRestriction::Shared()->InitExercise(word.get(), std::to_string(levelInfo->exercise));
        if (initializer && !initializer->empty()) {
            IntroWithParams(*initializer);
            return;
        }
    }
    RegularIntro();
}

void LevelBase::RegularIntro() {
    Verbose("LevelManager :: Intro");
    if (scenarioPlayer) scenarioPlayer->PlayScenario(talkIntro, kTagIntro);
}

// The base version only logs and does not fall back to RegularIntro: a level with a parametrable
// intro starts its own talk in an override.
void LevelBase::IntroWithParams(std::string initializer) { Verbose("LevelManager :: IntroWithParams " + initializer); }

void LevelBase::AdviceTalk() {
    if (inert_) return;
    vl::Log::Info("Advising !!!");
    Verbose("LevelManager :: AdviceTalk");
    scenarioPlayer->PlayScenario(talkAdvice, kTagAdvice);
}

void LevelBase::SkipIntroOrAdvise() {
    if (inert_) return;
    if (scenarioPlayer->Skip(GetIntroActionsKey())) return;
    // The qualified call bypasses virtual dispatch: the base advice plays here even when the level
    // overrides AdviceTalk.
    LevelBase::AdviceTalk();
}

void LevelBase::StopHost() {
    if (auto* host = character ? character->GetComponent<ScriptAnimCharacter>() : nullptr) host->StopTalk();
}

// An empty name means the level has no such effect and stays silent, while a name that does not
// load is logged. Either way the caller goes on to its talk.
void LevelBase::PlayEffect(const std::string& sound) {
    if (sound.empty()) return;
    auto clip = ContentManager::Shared().Load<vl::AudioClip>(sound);
    if (!clip) {
        vl::Log::Info("Sound is null !!!");
        return;
    }
    vl::Camera* cam = vl::Camera::main();
    vl::Vector3 at = cam ? cam->transform()->position() : vl::Vector3();
    vl::AudioSource::PlayClipAtPoint(clip, at, 1.f);
}

void LevelBase::RightAnswer() {
    // Start clears a level for play only after finding player and manager, so this one test stands
    // in for null checks here and in the other moves. They therefore belong after Start.
    if (inert_) return;
    Verbose("LevelManager :: RightAnswer");
    PlayEffect(soundRightAnswer);
    scenarioPlayer->PlayScenario(talkRightAnswer, kTagRightAnswer);
}

void LevelBase::WrongAnswer() {
    if (inert_) return;
    Verbose("LevelManager :: WrongAnswer");
    PlayEffect(soundWrongAnswer);
    scenarioPlayer->PlayScenario(talkWrongAnswer, kTagWrongAnswer);
    // The manager's object hears of a wrong answer by message, in addition to the talk;
    // RightAnswer has no such step.
    Manager()->gameObject()->SendMessage("WrongAnswer");
}

void LevelBase::Complete() {
    if (inert_) return;
    Verbose("LevelManager :: Complete");
    // Marked before anything is switched off, so that whatever tries to switch interaction on from
    // here, even during SwitchInteraction, is refused.
    MarkWon();
    EnabledInteraction(false);
    EnabledCharacterInteraction(false);
    scenarioPlayer->PlayScenario(talkComplete, kTagComplete);
}

// The way back from PlayScenario: the tag "4" becomes the number 4 and calls AnimEnd(4). An empty
// tag is dropped silently, one that is not a number with a warning.
void LevelBase::EndScenario(std::string tag) {
    if (tag.empty()) return;
    int id = 0;
    if (!ActionData::ParseInt(tag.c_str(), id)) {
        vl::Log::Warning("LevelManager :: EndScenario :: tag " + tag + " is not a number");
        return;
    }
    AnimEnd(id);
}

void LevelBase::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) { UnhandledEvent(p_ActionEvent); }

void LevelBase::UnhandledEvent(const std::shared_ptr<ActionData>& action) {
    if (!action) return;
    vl::Log::Warning("LevelManager :: PlayEvent :: " + name() + " has no event " + action->valueField());
    action->isFinished = true;
}

void LevelBase::PlayMovie(std::shared_ptr<ActionData> p_ActionMovie) {
    if (p_ActionMovie) p_ActionMovie->isFinished = true;
}

void LevelBase::PlaySound(std::shared_ptr<ActionData> p_ActionSound) {
    if (!p_ActionSound) return;
    Verbose("PlaySound : " + p_ActionSound->valueField());
    // The empty name makes the routine take the clip from the action's value. The action stays
    // unfinished until the routine ends, which holds the talk for as long as the line is spoken.
    StartRoutine(WaitPlaySound(p_ActionSound, ""));
}

// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's temporary string would dangle after the first wait.
vl::Routine LevelBase::WaitPlaySound(std::shared_ptr<ActionData> p_ActionSound, std::string sound) {
    std::string clipName = sound.empty() ? p_ActionSound->valueField() : sound;
    // The callback shares ownership of this holder, so it can still write to it even if this
    // routine has been dropped in the meantime. Without a callback the clip stays null.
    auto found = std::make_shared<std::shared_ptr<vl::AudioClip>>();
    auto loaded = [found](std::shared_ptr<vl::AudioClip> c) { *found = std::move(c); };
    vl::Routine load = Utils::LoadAudioClip(clipName, loaded, 2.f);
    co_await std::move(load);
    std::string tagError;
    vl::GameObject* tagged = vl::GameObject::FindWithTag("WordSpeaker", &tagError);
    // Looked up anew for each line: a tagged object replaces the one from scene data, and when
    // none is found the earlier one is kept. PlayOnWordSpeaker searches only while the slot is
    // empty.
    if (tagged) wordSpeaker = tagged;
    bool byWordSpeaker = p_ActionSound->HasParameter("wordSpeaker");
    vl::GameObject* speakerObject = byWordSpeaker ? wordSpeaker.get() : character.get();
    ScriptAnimCharacter* speaker = speakerObject ? speakerObject->GetComponent<ScriptAnimCharacter>() : nullptr;
    if (!speaker) {
        // A line nobody can say must not hold the talk for good.
        vl::Log::Warning(std::string("LevelManager :: WaitPlaySound :: no ") + (byWordSpeaker ? "word speaker" : "character") +
                         " to say " + clipName);
        p_ActionSound->isFinished = true;
        co_return;
    }
    float length = speaker->StartAnimationTalk(*found);
    // The speaker decides how long the action lasts: the length it returned is waited out before
    // the talk may go on.
    co_await vl::Wait(length);
    Verbose("Sound finished " + p_ActionSound->valueField());
    p_ActionSound->isFinished = true;
}

void LevelBase::PlayWait(std::shared_ptr<ActionData> p_ActionWait) {
    // Null is stopped here, since the routine uses its action unchecked.
    if (p_ActionWait) StartRoutine(WaitPlayWait(p_ActionWait));
}

vl::Routine LevelBase::WaitPlayWait(std::shared_ptr<ActionData> p_ActionWait) {
    std::string shown = p_ActionWait->valueField();
    std::replace(shown.begin(), shown.end(), '.', ',');
    vl::Log::Info("------wait" + shown);
    co_await vl::Wait(2.5f);
    Verbose("Wait finished");
    p_ActionWait->isFinished = true;
}

void LevelBase::ForceScenarioTerminate() {
    if (scenarioPlayer) scenarioPlayer->FinishScenario();
}

void LevelBase::PlayOnWordSpeaker(const std::shared_ptr<vl::AudioClip>& clip) {
    if (!wordSpeaker) {
        std::string tagError;
        wordSpeaker = vl::GameObject::FindWithTag("WordSpeaker", &tagError);
    }
    vl::AudioSource* source = wordSpeaker ? wordSpeaker->GetComponent<vl::AudioSource>() : nullptr;
    if (!source) {
        vl::Log::Warning("LevelManager :: PlayOnWordSpeaker :: no object tagged WordSpeaker with an audio source");
        return;
    }
    if (!clip) {
        vl::Log::Warning("LevelManager :: PlayOnWordSpeaker :: no clip to play");
        return;
    }
    source->clip = clip;
    source->Play();
}

// Both kinds are walked, so an object carrying 3D and 2D colliders has all of them switched. A
// null object counts as having none.
bool LevelBase::SetColliderEnabled(vl::GameObject* go, bool enabled) {
    if (!go) return false;
    bool found = false;
    for (auto* c : go->GetComponents<vl::Collider>()) {
        c->SetEnabled(enabled);
        found = true;
    }
    for (auto* c : go->GetComponents<vl::Collider2D>()) {
        c->SetEnabled(enabled);
        found = true;
    }
    return found;
}
