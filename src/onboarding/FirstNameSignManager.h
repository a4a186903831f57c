#pragma once
// The garden's sign with the playing child's first name: arrows switch the
// current child among the current one, the guest and the account's other
// children; the listen button says the name, the edit button opens the
// first-name recording popup, and a child is added on the device (Add) or,
// for a signed-in parent, through the intro's name page (AddKid).
#include <vector>

#include "learner/KidData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace vl {
class AudioSource;
class UILabel;
}  // namespace vl

class FirstNameSignManager : public vl::Component {
public:
    static void Describe(vl::Describer<FirstNameSignManager>& d);
    static constexpr int kMaxProfiles = 100;

    vl::Ref<vl::GameObject> rightArrow;
    vl::Ref<vl::GameObject> leftArrow;
    vl::Ref<vl::GameObject> HUD;
    vl::Ref<vl::GameObject> childNameRecord;
    vl::Ref<vl::GameObject> editButton;
    vl::Ref<vl::GameObject> addButton;
    vl::Ref<vl::GameObject> addKidMessageNotConnected;
    vl::Ref<vl::GameObject> equationPopupAddKid;

    std::vector<KidDataPtr> kidList;
    int selectedItem = 0;

    void Start() override;
    void UpdateMenu();
    void MoveRight() { Move(false); }
    void MoveLeft() { Move(true); }
    void Move(bool isLeft);
    void Listen();
    void Edit();
    void Add();
    void AddKid();
    // A tap on the not-signed-in message closes it.
    void HideMessage();
    void UpdateList();
    void UpdateArrows();
    void UpdateText();
    void SetKid();
    // The same child: the same profile, or profiles with the same server id.
    static bool SameKid(const KidDataPtr& a, const KidDataPtr& b);

private:
    vl::Routine ListenRoutine(std::string name);
    vl::Ref<vl::UILabel> label_;
    vl::Ref<vl::AudioSource> audio_;
};
