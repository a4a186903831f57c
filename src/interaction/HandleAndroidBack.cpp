#include "interaction/HandleAndroidBack.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace vl;

void HandleAndroidBack::Describe(Describer<HandleAndroidBack>& d) {
    d.message("ShowChoicePopup", &HandleAndroidBack::ShowChoicePopup);
    d.message("eventBackClicked", &HandleAndroidBack::eventBackClicked);
}
VL_COMPONENT(HandleAndroidBack)

void HandleAndroidBack::Start() {
    // The boot scene can open again; the key keeps one owner.
    if (instance_ && instance_.get() != this) {
        Object::Destroy(this);
        return;
    }
    instance_ = this;
    Object::DontDestroyOnLoad(gameObject());
}

void HandleAndroidBack::Update() {
    // Read and dropped: the back key leaves every scene as it is.
    (void)Input::GetKeyUp(KeyCode::Escape);
}

void HandleAndroidBack::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}
