/*
 * Links the recording screen to the current child: a fetched photo is stored on the child, and
 * leaving keeps the pending voice and the typed name before the menu scene loads. The image picker
 * answers through an event that Start subscribes to and OnDestroy drops. The recorder is reached
 * through the manager reference and owns the text field read on the way out.
 */
#include "recording/ScriptRecordChildFirstManager.h"

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "onboarding/ScriptImagePicker.h"
#include "platform/core/Log.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UITexture.h"
#include "recording/ScriptRecordManager.h"

using namespace vl;

VL_COMPONENT(ScriptRecordChildFirstManager)

void ScriptRecordChildFirstManager::Describe(Describer<ScriptRecordChildFirstManager>& d) {
    d.field("manager", &ScriptRecordChildFirstManager::manager);
    d.field("photo", &ScriptRecordChildFirstManager::photo);
    d.field("imagePicker", &ScriptRecordChildFirstManager::imagePicker);
    d.message("OnImageClicked", &ScriptRecordChildFirstManager::OnImageClicked);
    d.message("SaveChildAndGoToMenu", &ScriptRecordChildFirstManager::SaveChildAndGoToMenu);
}

void ScriptRecordChildFirstManager::Start() {
    if (!imagePicker || subscribed_) return;
    // The handler tests this Ref on each call, so a picture that arrives after the component is
    // gone is ignored.
    Ref<ScriptRecordChildFirstManager> self(this);
    fetchedToken_ = imagePicker->onImageFetched.Add([self](std::shared_ptr<Texture> t, const std::string& path) {
        if (self) self->OnImageFetched(std::move(t), path);
    });
    subscribed_ = true;
}

void ScriptRecordChildFirstManager::OnDestroy() {
    if (subscribed_ && imagePicker) imagePicker->onImageFetched.Remove(fetchedToken_);
    subscribed_ = false;
}

void ScriptRecordChildFirstManager::OnImageClicked() {
    Log::Info("OnImageClicked");
    if (imagePicker) imagePicker->clickButtonChangeImage(Ref<GameObject>(gameObject()));
}

void ScriptRecordChildFirstManager::OnImageFetched(std::shared_ptr<Texture> texture, const std::string& pathFile) {
    data = AccountManager::Shared().CurrentKid();
    if (!data) return;
    std::optional<std::string> png;
    // With no texture the picture stays unset, and ChangePicture still gets the path.
    if (texture) png = texture->EncodeToPNG();
    const bool changed = data->ChangePicture(png, pathFile);
    // The screen shows the new photo only if the child's picture changed; otherwise the photo is
    // blanked.
    if (photo) photo->mainTexture = changed ? texture : nullptr;
}

void ScriptRecordChildFirstManager::SaveChildAndGoToMenu() {
    // The scene has no save button of its own: a name recorded and not yet
    // saved would leave with the scene, and the garden would ask for it again.
    if (manager && !manager->recordedWord().empty()) manager->SaveSound();
    if (KidDataPtr kid = AccountManager::Shared().CurrentKid()) {
        const std::string typed = manager && manager->textField ? manager->textField->value() : std::string();
        // An emptied field keeps the name the child already has.
        if (!typed.empty()) kid->Rename(typed);
    }
    // Comes last, after voice and name are stored, and runs even when there is no current child.
    SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
}
