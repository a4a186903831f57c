#pragma once
// The parents' list of first names to record: one row per child; a row whose
// name the game can already say offers listening, any other opens the record
// panel with the name in its field.
#include <memory>
#include <vector>

#include "learner/KidData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace vl {
class Template;
class UIInput;
}  // namespace vl
class KidCell;

class ScriptKidRecordList : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptKidRecordList>& d);

    std::shared_ptr<vl::Template> kidTemplate;
    vl::Ref<vl::GameObject> kidGridView;
    vl::Ref<vl::GameObject> recordPanel;
    vl::Ref<vl::UIInput> input;
    vl::Ref<KidCell> selectedKidCell;

    void Start() override;
    // Shown again (a tab of the parents' area): the rows follow the children
    // added, renamed or removed elsewhere meanwhile.
    void OnEnable() override;

    void SelectKid(vl::Value row);
    void SelectKidCell(KidCell* row);
    void InitCollection();
    KidCell* CreateKidCell(const KidDataPtr& kid);
    void ReloadCollection();
    void CancelNameRecord();
    void DismissRecordPanel();
    void ValidateNameRecord();
    std::vector<KidCell*> Rows() const;

private:
    vl::Routine FocusCurrentKid();
    vl::Routine SubmitToPanel();
    bool started_ = false;
};
