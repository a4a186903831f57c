#pragma once
// The dashboard's list of the current child's words, one row (a WordCell)
// per word of the word box, in a scrolling panel fitted to the screen's
// shape; rebuilt whenever the account data changes.
#include <memory>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {
class Template;
class UIGrid;
class UIPanel;
class UIScrollView;
class UILabel;
}  // namespace vl
class KidCell;
class WordCell;

class ClickableWordsButton : public vl::Component {
public:
    static void Describe(vl::Describer<ClickableWordsButton>& d);

    float minRatio = 1.33f, maxRatio = 1.8f;
    float minCellScale = 1.f, maxCellScale = 1.4f;
    float minGridHeight = 850.f, maxGridHeight = 700.f;
    float minCellPosX = -670.f, maxCellPosX = -960.f;
    vl::Ref<vl::UIGrid> grid;
    vl::Ref<vl::UIPanel> panel;
    vl::Ref<vl::GameObject> kidList;
    std::shared_ptr<vl::Template> rowTemplate;
    vl::Ref<vl::UIScrollView> drag;
    vl::Ref<vl::GameObject> deleteButton, enabledBackground, sceneLoader, popUpUI;
    vl::Ref<vl::UILabel> nbKidLabel, titleLabel, messageLabel;
    // Run-time state: where the panel was at start.
    vl::Vector3 panelOriginPosition;
    vl::Vector4 panelOriginClip;
    // The screen shape AdaptSize reads (tests set it; 0 reads the screen).
    float aspectOverride = 0.f;

    void Start() override;
    void LateUpdate() override;
    // It follows the scrolling, which has frames of its own.
    bool HasFrameWork() const override { return false; }
    void OnDestroy() override;

    void UpdateData();
    void InitCollection();
    void AdaptSize();
    vl::Routine Refresh();
    void ResetGridPos();
    WordCell* CreateKidCell(const WordDataPtr& word);
    void EnableKidCell(KidCell* kid, bool state);
    size_t rowCount() const;

private:
    void HideRowsOutsideClip();
    vl::EventToken userDataToken_{};
    bool subscribed_ = false;
};
