#pragma once
// The first recording after choosing to play without an account: the parent
// types and records the first child's name, may pick a photo, and goes on to
// the garden.
#include <memory>
#include <string>

#include "learner/KidData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Texture.h"

namespace vl {
class UITexture;
}
class ScriptImagePicker;
class ScriptRecordManager;

class ScriptRecordChildFirstManager : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptRecordChildFirstManager>& d);

    vl::Ref<ScriptRecordManager> manager;
    vl::Ref<vl::UITexture> photo;
    vl::Ref<ScriptImagePicker> imagePicker;
    KidDataPtr data;

    void Start() override;
    void OnDestroy() override;

    void OnImageClicked();
    void OnImageFetched(std::shared_ptr<vl::Texture> texture, const std::string& pathFile);
    void SaveChildAndGoToMenu();

private:
    vl::EventToken fetchedToken_{};
    bool subscribed_ = false;
};
