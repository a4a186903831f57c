#pragma once
// One row of the child list (and of the list of names to record): the
// child's photo and first name, a marker on the current child, and, on the
// selected row only, the name field and the play button.
#include <memory>
#include <string>

#include "learner/KidData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"

namespace vl {
class UIInput;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace vl
class ScriptImagePicker;
class TextureLoader;

class KidCell : public vl::Component {
public:
    static void Describe(vl::Describer<KidCell>& d);

    KidDataPtr data;
    vl::Ref<vl::UILabel> label;
    vl::Ref<vl::GameObject> statusLabel;
    vl::Ref<TextureLoader> image;
    vl::Ref<vl::UIInput> input;
    vl::Ref<vl::GameObject> buttonPlay;
    vl::Ref<vl::GameObject> backgroundSelected;
    vl::Ref<vl::GameObject> inputBackground;
    vl::Ref<vl::GameObject> inputCollider;
    vl::Ref<vl::UITexture> photo;
    vl::Ref<ScriptImagePicker> imagePicker;

    void Start() override;
    void LateUpdate() override;

    void UpdateData(KidDataPtr kid);
    void UpdateStatusLabel(bool current);
    void SetCurrent(bool state);
    void EnableInputMode();
    void Selection();
    void Play();
    void RenameKid();
    void UpdatePicture(std::shared_ptr<vl::Texture> texture, const std::string& pathfile);

private:
    vl::Routine ShowStoredName();
    bool subscribed_ = false;
};
