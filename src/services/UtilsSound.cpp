// The sound half of Utils: clips found through the asset lookup, waited for
// with a time-out of game time.
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

namespace {
std::string Seconds(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// The arguments are taken by value because the routine outlives the call that started it.
vl::Routine Utils::LoadAudioClip(std::string content, std::function<void(std::shared_ptr<vl::AudioClip>)> callback,
                                 float timeout) {
    std::shared_ptr<vl::AudioClip> clip = ContentManager::Shared().Load<vl::AudioClip>(content);
    float time = 0;
    // A null clip skips the wait, so the callback gets null at once. After a time-out it gets a
    // clip that may still be loading.
    while (clip && clip->loadState() == vl::AudioDataLoadState::Loading && time < timeout) {
        time += vl::Time::deltaTime;
        co_await vl::NextFrame();
    }
    if (time > timeout) vl::Log::Warning("Utils :: LoadAudioClip :: timeout " + Seconds(time) + " / " + Seconds(timeout));
    if (callback) callback(clip);
}

vl::Routine Utils::PlayAudioClip(vl::Ref<vl::AudioSource> audio, float timeout) {
    if (!audio || !audio->clip) co_return;
    float time = 0;
    // The source and its clip are tested again after each frame, since either may have gone during
    // the wait. A time-out falls through to Play as well.
    while (audio && audio->clip && !audio->clip->ready() && time < timeout) {
        time += vl::Time::deltaTime;
        co_await vl::NextFrame();
    }
    if (audio) audio->Play();
}
