#pragma once
// Turns the horizontal scroll view on its object into a paged carousel (the
// first-run intro's pages): a drag let go between pages snaps to the nearest
// one, a flick that stays on its page moves one on or back; each page lights
// its indicator, and the skip and account buttons show on the introduction
// pages only (the name page, 5, and after hide them). The pages lie side by
// side in the view, one clip wide each.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace vl {
class AudioSource;
class UIScrollView;
class UIToggle;
}  // namespace vl
class IntroManager;

class ScrollPanels : public vl::Component {
public:
    static void Describe(vl::Describer<ScrollPanels>& d);
    // The first page that is not an introduction page.
    static constexpr int kNamePage = 5;

    int screens = 1;
    float snapSpeed = 0.f;
    float inertiaCutoffMagnitude = 0.f;
    bool snapInH = true;
    bool snapInV = true;
    std::vector<vl::Ref<vl::UIToggle>> tabRadButtons;
    vl::Ref<vl::GameObject> btnSkip;
    vl::Ref<vl::GameObject> btnAccount;
    vl::Ref<IntroManager> introManager;
    // Spoken when its page comes up (every page tells what it shows).
    std::vector<vl::Ref<vl::AudioSource>> pageVoices;

    vl::Ref<vl::UIScrollView> scroll;
    std::vector<float> points;
    float stepSize = 0.f;
    bool LerpH = false;
    float targetH = 0.f;
    bool LerpV = false;
    float targetV = 0.f;
    bool dragInit = true;
    int dragStartNearest = 0;

    void Start() override;
    void Update() override;
    bool HasFrameWork() const override { return LerpH || LerpV; }

    void GoToPage(int pIndexPage);
    void JumpToPage(int pIndexPage);
    void RefreshPageContext(int pIndexPage);
    static int FindNearestPosition(float f, const std::vector<float>& array);
    // The scroll view's drag start and end (its position and velocity are all they need).
    void OnBeginDrag();
    void OnEndDrag();
    // The skip button: straight to the name page.
    void Skip() { GoToPage(kNamePage); }
    // The big arrow of the introduction pages.
    void NextPage() { GoToPage(std::min(CurrentPage() + 1, screens - 1)); }
    // The page the carousel shows or snaps to.
    int CurrentPage() const { return std::max(0, currentPage_); }

private:
    // Sets up the pages once; false (logged) when the carousel cannot page.
    bool EnsurePoints();
    bool ValidPage(int pIndexPage, const char* what) const;
    bool ready_ = false;
    int currentPage_ = -1;
};
