/*
 * Sends the parents' recordings to the server once, and holds two small components that load and
 * play recordings. Start fetches a known page, GetHtmlFromUri cuts the answer down, and OnProbe
 * looks for the marker, sets the preference that closes the pass and posts each word that has a
 * file. AudioLoader and TestLit are independent of this: their routines load a clip in the
 * background and wait for it without blocking the frame.
 */
#include "recording/FirstConnexion.h"

#include "learner/AccountManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/device/Http.h"
#include "platform/device/Prefs.h"
#include "server/RequestManager.h"
#include "services/AppSettings.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"

using namespace vl;

VL_COMPONENT(FirstConnexion)
VL_COMPONENT(AudioLoader)
VL_COMPONENT(TestLit)

void FirstConnexion::Describe(Describer<FirstConnexion>&) {}

void FirstConnexion::Start() {
    // Once the pass has happened the probe has nothing left to decide.
    if (Prefs::GetInt(kPreference, 0) != 0) return;
    // The component may be gone when the answer comes, so the callback holds a Ref and tests it.
    Ref<FirstConnexion> self = this;
    HttpRequest request;
    request.url = AppSettings::probeURL();
    request.timeoutMs = 10000;
    request.connectTimeoutMs = 5000;
    probe_ = Http::Send(request, [self](HttpTransfer& answer) {
        if (self) self->OnProbe(GetHtmlFromUri(answer));
    });
}

std::string FirstConnexion::GetHtmlFromUri(const HttpTransfer& answer) {
    if (answer.status() < 200 || answer.status() > 298) return "";
    // The marker must lie wholly within this cut: with its 18 characters it fits when it starts at
    // offset 62, not at 63.
    return answer.body().substr(0, 80);
}

void FirstConnexion::OnProbe(const std::string& html) {
    // A hotspot's login page can also answer with 200, so the marker is what proves the internet
    // was reached. The preference is read again because another probe may have finished meanwhile.
    if (html.empty() || html.find(kMarker) == std::string::npos || Prefs::GetInt(kPreference, 0) != 0) return;
    // Set before the sign-in test and the uploads, so the pass counts as done even when nobody is
    // signed in or an upload fails.
    Prefs::SetInt(kPreference, 1);
    auto& accounts = AccountManager::Shared();
    if (!accounts.IsConnected()) {
        Log::Info("FirstConnexion :: signed out: the recordings are not uploaded");
        return;
    }
    for (const std::string& word : accounts.GetAllWords()) {
        if (!FileManager::FileExists(ConstantPath::getParentsSoundPath(word, "wav"))) continue;
        // The callback is static, so it does not need this component to be alive when an answer
        // arrives.
        RequestManager::Shared().RequestPostRecordedSound(word, &FirstConnexion::RequestComplete);
    }
}

// Success passes silently and a failure is only logged; nothing is queued again.
void FirstConnexion::RequestComplete(const ResponseRequest& response) {
    if (response.GetTypeTask() == TypeTask::TASK_POST_RECORDED_SOUND && response.Error() && !response.Error()->empty())
        Log::Warning("WordProgressArrow :: SendRequestFetch error " + *response.Error());
}

void AudioLoader::Describe(Describer<AudioLoader>& d) {
    d.field("finished", &AudioLoader::finished);
    d.message("LoadAudioClip", &AudioLoader::LoadAudioClip);
}

// `fileName` is taken by value, so the coroutine keeps its own copy while suspended. Callers wait
// for `finished` and then test `finalClip`, which stays null after a failure.
Routine AudioLoader::LoadAudioClip(std::string fileName) {
    // Both are reset first, so that a second load does not show the result of the one before.
    finished = false;
    finalClip = nullptr;
    // The recordings' own rule: a name never reaches outside their folder.
    const std::string path = ConstantPath::getParentsSoundPath(fileName, "wav");
    if (!FileManager::FileExists(path)) {
        Log::Error("AudioLoader :: LoadAudioClip fail :: path not found : " + path);
        finished = true;
        co_return;
    }
    auto clip = AudioClip::LoadFileAsync(path);
    while (clip && clip->loadState() == AudioDataLoadState::Loading) co_await NextFrame();
    // Reached when there is no clip or loading has ended; any state but Loaded leaves `finalClip`
    // null.
    if (!clip || clip->loadState() != AudioDataLoadState::Loaded) Log::Error("AudioLoader :: LoadAudioClip fail : " + path + " does not decode");
    else finalClip = clip;
    finished = true;
}

void TestLit::Describe(Describer<TestLit>& d) {
    d.field("audioLoad", &TestLit::audioLoad);
    d.message("PlaySound", &TestLit::PlaySound);
    d.message("PlayAgain", &TestLit::PlayAgain);
}

Routine TestLit::PlaySound() {
    const std::string path = ConstantPath::getParentsSoundPath("lit", "mp3");
    if (!audioLoad || !FileManager::FileExists(path)) co_return;
    auto clip = AudioClip::LoadFileAsync(path);
    while (clip && clip->loadState() == AudioDataLoadState::Loading) co_await Wait(0.1f);
    // `audioLoad` is tested again because the source may have been destroyed during the waits.
    if (!clip || !clip->ready() || !audioLoad) co_return;
    audioLoad->clip = clip;
    audioLoad->Play();
}

void TestLit::PlayAgain() {
    // Replays whatever clip the source holds, so PlaySound has to have finished loading for its
    // clip to be heard.
    if (audioLoad) audioLoad->Play();
}
