/*
 * Start speaks the introduction, and OnClickGold plays the gain animation. The sound and the
 * change of scene are separate messages with no caller in this class, so a tap leads to the store
 * only if something, such as the clip's events, sends them.
 */
#include "wordbank/ScriptRewardGold.h"

#include "interaction/SceneManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Prefs.h"
#include "platform/render/Camera.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

VL_COMPONENT(ScriptRewardGold)

void ScriptRewardGold::Describe(vl::Describer<ScriptRewardGold>& d) {
    d.message("OnClickGold", &ScriptRewardGold::OnClickGold);
    d.message("PlaySoundWinCoin", &ScriptRewardGold::PlaySoundWinCoin);
    d.message("TransitionGainToKangourou", &ScriptRewardGold::TransitionGainToKangourou);
}

void ScriptRewardGold::Start() {
    auto* voice = GetComponent<vl::AudioSource>();
    if (!voice) voice = gameObject()->AddComponent<vl::AudioSource>();
    voice->clip = ContentManager::Shared().Load<vl::AudioClip>("reward_intro");
    StartRoutine(Utils::PlayAudioClip(vl::Ref<vl::AudioSource>(voice), 1.f), "PlayAudioClip");
}

void ScriptRewardGold::OnClickGold(vl::Value) {
    auto* clips = GetComponent<vl::Animation>();
    if (!clips) {
        vl::Log::Warning("ScriptRewardGold :: OnClickGold :: no animation on " + name());
        return;
    }
    // The clip is set on the component first, then played by the same name.
    clips->SetClip(kGainClip);
    clips->Play(kGainClip);
}

void ScriptRewardGold::PlaySoundWinCoin() {
    auto clip = ContentManager::Shared().Load<vl::AudioClip>("ui_coin_win");
    if (!clip) {
        vl::Log::Info("ui_coin_win doesn't exist");
        return;
    }
    // The sound is placed at the main camera, or at this object when there is no camera.
    vl::Camera* cam = vl::Camera::main();
    vl::Vector3 at = cam ? cam->transform()->position() : transform()->position();
    vl::AudioSource::PlayClipAtPoint(clip, at, 1.f);
}

void ScriptRewardGold::TransitionGainToKangourou() {
    // Written before the scene is loaded, so that the store finds the mode when it looks for it.
    vl::Prefs::SetString(kStoreModeKey, kTransitionMode);
    SceneManager::Shared().LoadScene("SceneStore", TransitionType::NONE);
}
