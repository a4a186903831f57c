/*
 * Runs the boot sequence, from the intro movie to the choice of the first scene. Start launches
 * StartUp, which prepares the device, waits for the movie and calls AfterVideo. AfterVideo can
 * also be reached by message, directly or through videoDidStop. It tests the save, tries the
 * non-logged-in account when the save is bad, and loads one of three scenes.
 */
#include "services/VideoManager.h"

#include <SDL.h>

#include <memory>

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "onboarding/SignInWithAppleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/VideoPlayer.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"

using namespace vl;

void VideoManager::Describe(Describer<VideoManager>& d) {
    d.field("path", &VideoManager::path);
    d.field("nextSceneWithFileData", &VideoManager::nextSceneWithFileData);
    d.field("nextSceneWithoutFileData", &VideoManager::nextSceneWithoutFileData);
    // Both names are registered as messages, so renaming either method means changing its string
    // and its senders too.
    d.message("videoDidStop", &VideoManager::videoDidStop);
    d.message("AfterVideo", &VideoManager::AfterVideo);
}
VL_COMPONENT(VideoManager)

void VideoManager::Start() { StartRoutine(StartUp(), "StartUp"); }

Routine VideoManager::StartUp() {
    if (DeviceInfo::platform() == RuntimePlatform::IPhonePlayer) {
        SignInWithAppleManager::Instance().Init();
        VideoDisplay::audioAlwaysOn();
    }
    Screen::SetFullScreen(true);
    // A child's screen must never dim in the middle of an exercise.
    SDL_DisableScreenSaver();
    // The movie is one file of the build's streamed files, never a path.
    if (path.empty() || path.find('/') != std::string::npos || path.find('\\') != std::string::npos || path == "..") {
        Log::Error("VideoManager :: not a movie name: " + path);
    } else {
        // The flag is shared with the player's callback, so it stays valid even if this routine is
        // gone when the movie ends.
        auto ended = std::make_shared<bool>(false);
        auto movieOver = [ended] { return *ended; };
        // When Play returns false there is no end to wait for, and the boot goes straight on to
        // AfterVideo.
        if (VideoPlayer::Play(Application::streamingAssetsPath() + "/" + path, Color(109 / 255.f, 173 / 255.f, 174 / 255.f),
                              [ended] { *ended = true; }))
            co_await WaitUntil(movieOver);
    }
    AfterVideo();
}

void VideoManager::AfterVideo() {
    if (GameObject* cam = GameObject::Find("Camera"))
        if (auto* c = cam->GetComponent<Camera>()) c->backgroundColor = Color(81 / 255.f, 139 / 255.f, 193 / 255.f);
    if (!AccountManager::IsUserDataCorrectlySaved()) {
        AccountManager& account = AccountManager::Shared();
        bool keptProfileRead = account.UseNonLoggedInAccount();
        // Both must hold: the account call reports success and the save now passes the check.
        // Otherwise the boot goes on without file data.
        if (!keptProfileRead || !AccountManager::IsUserDataCorrectlySaved()) {
            // Nothing is deleted: a save that still does not read is set aside like the first one.
            const std::string path = ConstantPath::PATH_USER_DATA();
            // The save is checked again because the account call can report failure while the file
            // itself reads well; such a file stays in place. The local path here is the save's and
            // hides the movie's name.
            if (FileManager::FileExists(path) && !AccountManager::IsUserDataCorrectlySaved())
                FileManager::SetAside(path, "still unreadable after the repair");
            if (nextSceneWithoutFileData.empty()) {
                // Without a scene name the boot stops on this scene, with only the log line to
                // tell why.
                Log::Error("Please fill nextSceneWithoutFileData in the editor");
                return;
            }
            SceneManager::Shared().LoadScene(nextSceneWithoutFileData, TransitionType::NONE);
            return;
        }
    }
    if (nextSceneWithFileData.empty()) {
        Log::Error("Please fill nextSceneWithFileData in the editor");
        return;
    }
    // Reached with a save that passes the check, at once or after the repair. It may still hold no
    // child, and then the intro opens instead of the configured scene.
    bool noChild = AccountManager::Shared().GetCountKidsNonRemoved() == 0;
    SceneManager::Shared().LoadScene(noChild ? "NewIntro" : nextSceneWithFileData, TransitionType::NONE);
}
