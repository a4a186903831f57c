/*
 * Switches the account's language from a check box and spreads the change through the scene. Awake
 * matches the box to the current language and then listens to it. A successful change loads the
 * cached content first and then tells the active objects to refresh. The same handler opens the
 * download scene when content is still to be fetched.
 */
#include "services/ScriptChangeLanguage.h"

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AppSettings.h"
#include "services/ContentManager.h"

using namespace vl;

namespace vl {
// Scene data names the language ("Thai", "French"), as the device lists them.
template <>
struct FieldCodec<SystemLanguage> : FieldCodecCopy<SystemLanguage> {
    // Accepts a language name or a number; a number loses its fraction, so 2.7 is read as value 2.
    // An unknown name is reported and leaves the output untouched.
    static bool Read(const nlohmann::json& j, SystemLanguage& out, FieldContext& ctx) {
        if (j.is_string()) {
            if (auto l = DeviceLanguage::FromName(j.get<std::string>())) {
                out = *l;
                return true;
            }
            ctx.Error("unknown language '" + j.get<std::string>() + "'");
            return false;
        }
        double d = 0;
        if (!ReadNumber(j, d, ctx)) return false;
        out = static_cast<SystemLanguage>(static_cast<int>(d));
        return true;
    }
};
}  // namespace vl

void ScriptChangeLanguage::Describe(Describer<ScriptChangeLanguage>& d) {
    d.field("newLanguage", &ScriptChangeLanguage::newLanguage);
    d.field("root", &ScriptChangeLanguage::root);
    d.message("ChangeLanguage", &ScriptChangeLanguage::ChangeLanguage);
}
VL_COMPONENT(ScriptChangeLanguage)

void ScriptChangeLanguage::Awake() {
    toggle_ = GetComponent<UIToggle>();
    if (!toggle_) return;
    bool current = AccountManager::Language() == AppSettings::LanguageSystemToString(newLanguage);
    toggle_->startsActive = current;
    toggle_->Set(current, false);
    // The handler is added after the box has its starting state, so setting that state cannot run
    // ChangeLanguage.
    toggle_->onChange.Add(this, &ScriptChangeLanguage::ChangeLanguage);
}

void ScriptChangeLanguage::OnDestroy() {
    // The toggle's event holds a pointer to this component, which must not outlive it.
    if (toggle_) toggle_->onChange.Remove(this, &ScriptChangeLanguage::ChangeLanguage);
}

void BroadcastUpdateLocalization() {
    for (GameObject* go : GameObject::AllObjects(false)) go->SendMessage("UpdateLocalization");
}

void ScriptChangeLanguage::ChangeLanguage(bool isChecked) {
    if (isChecked) {
        if (AccountManager::Shared().SetLanguage(AppSettings::LanguageSystemToString(newLanguage))) {
            // Cached content comes before the broadcast because localised sounds search the
            // content manager again when the message arrives.
            ContentManager::Shared().LoadCachedAsset();
            BroadcastUpdateLocalization();
        }
    }
    // Stands outside the checked branch, so unchecking a box also makes this test.
    if (ContentManager::Shared().ShouldDownload())
        SceneManager::Shared().LoadScene("SceneContentDownload", TransitionType::NONE);
}
