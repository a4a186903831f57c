#pragma once
// The parents' list of the account's children: a row per child who is not
// deleted, in the account's order; select, rename, photo, play, add, delete
// and a filter by name. Every change is saved at once and flagged for the
// next batch sync.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "learner/KidData.h"
#include "platform/core/Math.h"

namespace vl {
class Template;
class UIButton;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollView;
}  // namespace vl
class KidCell;
class ScriptButtonScene;

class KidListManager : public vl::Component {
public:
    static void Describe(vl::Describer<KidListManager>& d);

    float minRatio = 1.33f, maxRatio = 1.8f;
    float minCellScale = 1.f, maxCellScale = 1.4f;
    float minGridHeight = 850.f, maxGridHeight = 700.f;
    float minCellPosX = -670.f, maxCellPosX = -960.f;
    vl::Ref<vl::UIGrid> grid;
    vl::Ref<vl::UIPanel> panel;
    vl::Ref<vl::GameObject> kidList;
    vl::Ref<vl::GameObject> deleteButton;
    vl::Ref<vl::GameObject> enabledBackground;
    vl::Ref<ScriptButtonScene> sceneLoader;
    std::shared_ptr<vl::Template> rowTemplate;
    vl::Ref<vl::UIScrollView> drag;
    vl::Ref<vl::UILabel> nbKidLabel;
    vl::Ref<vl::GameObject> popUpUI;
    vl::Ref<vl::UILabel> titleLabel;
    vl::Ref<vl::UILabel> messageLabel;

    vl::Ref<KidCell> selectedKidCell;
    vl::Vector3 panelOriginPosition;
    vl::Vector4 panelOriginClip;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SelectKid(vl::Value cell);
    void AddNewKid();
    void RemoveSelectedKid();
    void FilterList(const std::string& textFilter);
    void UpdateData();
    // The popup's OK.
    void ClosePopUp();

    void InitCollection();
    // The aspect that AdaptSize reads (tests set it; 0 reads the screen).
    float aspectOverride = 0.f;
    void AdaptSize();
    KidCell* CreateKidCell(const KidDataPtr& kid, bool selected);
    void UpdateCellStatus();
    void UpdateDeleteButton();
    void UpdateLabelNbKid();
    // Whether a count of `n` children takes the plural noun in `language`
    // ("fr": 0 and 1 are singular; "en": only 1 is).
    static bool CountTakesPlural(long n, const std::string& language);
    void ResetGridPos();
    static void EnableKidCell(KidCell* cell, bool on);
    // The rows under the grid, in order.
    std::vector<KidCell*> Rows() const;

private:
    vl::Routine Refresh();
    vl::Routine RemoveKidCell(vl::Ref<KidCell> row, bool rebuild);
    vl::EventToken userDataToken_{};
    bool subscribed_ = false;
};
