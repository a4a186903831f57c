/*
 * Keeps a scroll view on evenly spaced positions between 0 and 1, one per page. A drag's end or
 * GoToPage sets targetH and LerpH, and Update eases the view there; JumpToPage places it directly.
 * All of them go through RefreshPageContext, which changes the voice, indicator and buttons as
 * soon as the target is known, not on arrival. EnsurePoints comes first in each entry point, so
 * pages can be asked for before Start has run.
 */
#include "onboarding/ScrollPanels.h"

#include <algorithm>
#include <cmath>

#include "onboarding/IntroManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIToggle.h"

using namespace vl;

void ScrollPanels::Describe(Describer<ScrollPanels>& d) {
    d.field("screens", &ScrollPanels::screens);
    d.field("snapSpeed", &ScrollPanels::snapSpeed);
    d.field("inertiaCutoffMagnitude", &ScrollPanels::inertiaCutoffMagnitude);
    d.field("snapInH", &ScrollPanels::snapInH);
    d.field("snapInV", &ScrollPanels::snapInV);
    d.field("tabRadButtons", &ScrollPanels::tabRadButtons);
    d.field("btnSkip", &ScrollPanels::btnSkip);
    d.field("btnAccount", &ScrollPanels::btnAccount);
    d.field("introManager", &ScrollPanels::introManager);
    d.field("pageVoices", &ScrollPanels::pageVoices);
    d.message("GoToPage", &ScrollPanels::GoToPage);
    d.message("JumpToPage", &ScrollPanels::JumpToPage);
    d.message("Skip", &ScrollPanels::Skip);
    d.message("NextPage", &ScrollPanels::NextPage);
    d.message("OnBeginDrag", &ScrollPanels::OnBeginDrag);
    d.message("OnEndDrag", &ScrollPanels::OnEndDrag);
}
VL_COMPONENT(ScrollPanels)

bool ScrollPanels::EnsurePoints() {
    if (ready_) return true;
    // One page has no step between pages: dividing by screens - 1 would be by zero.
    if (screens < 2) {
        Log::Error("ScrollPanels :: a carousel needs at least 2 pages, not " + std::to_string(screens));
        return false;
    }
    if (!scroll) scroll = GetComponent<UIScrollView>();
    if (!scroll) {
        Log::Error("ScrollPanels :: no scroll view on " + gameObject()->name());
        return false;
    }
    // The last page sits at exactly one end of the range: 6 pages give a step of 0.2 and the
    // points 0, 0.2, 0.4, 0.6, 0.8 and 1.
    stepSize = 1.f / static_cast<float>(screens - 1);
    points.assign(static_cast<size_t>(screens), 0.f);
    for (int i = 0; i < screens; ++i) points[static_cast<size_t>(i)] = stepSize * static_cast<float>(i);
    ready_ = true;
    return true;
}

// Checks against points, so EnsurePoints must have succeeded before it.
bool ScrollPanels::ValidPage(int pIndexPage, const char* what) const {
    if (pIndexPage >= 0 && pIndexPage < static_cast<int>(points.size())) return true;
    Log::Error(std::string("ScrollPanels :: ") + what + ": no page " + std::to_string(pIndexPage) + " among " +
               std::to_string(points.size()));
    return false;
}

void ScrollPanels::Start() {
    // A jump asked for before the first frame (the intro's name page) has set the pages up already.
    bool jumped = ready_;
    if (!EnsurePoints()) return;
    scroll->momentum = true;
    Ref<ScrollPanels> self(this);
    scroll->onDragStarted.Add([self] {
        if (self) self->OnBeginDrag();
    });
    scroll->onDragFinished.Add([self] {
        if (self) self->OnEndDrag();
    });
    // Page 0 differs from the initial currentPage_ of -1, so its voice plays here. After an
    // earlier jump this is skipped, or it would undo the jump.
    if (!jumped) {
        scroll->SetHorizontalNormalizedPosition(0.f);
        RefreshPageContext(0);
    }
}

void ScrollPanels::Update() {
    if (!scroll || (!LerpH && !LerpV)) return;
    // The view's own glide would pull against the snap.
    scroll->velocity = {};
    // A share of the remaining distance per frame: with snapSpeed 10 and a frame of 0.02 s the
    // step is 0.2, so from 0 towards 0.2 the view goes to 0.04, then 0.072. snapSpeed must be
    // above 0 for the view to move.
    const float step = snapSpeed * Time::deltaTime;
    auto approach = [step](bool& on, float position, float target) {
        float next = Mathf::Lerp(position, target, step);
        // Easing by shares only creeps up on the target, so a tiny remainder is closed in one go.
        // Clearing the flag also lets HasFrameWork turn false.
        if (Mathf::Approximately(next, target) || std::fabs(next - target) < 1e-4f) {
            next = target;
            on = false;
        }
        return next;
    };
    if (LerpH) scroll->SetHorizontalNormalizedPosition(approach(LerpH, scroll->horizontalNormalizedPosition(), targetH));
    if (LerpV) scroll->SetVerticalNormalizedPosition(approach(LerpV, scroll->verticalNormalizedPosition(), targetV));
}

// Index of the closest value. The strict comparison gives a tie to the lower index, and an empty
// array yields 0.
int ScrollPanels::FindNearestPosition(float f, const std::vector<float>& array) {
    int best = 0;
    float bestDistance = INFINITY;
    for (size_t i = 0; i < array.size(); ++i) {
        float d = std::fabs(array[i] - f);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ScrollPanels::OnBeginDrag() {
    if (!EnsurePoints()) return;
    // The page a drag starts from is taken once, until OnEndDrag sets dragInit again; a repeated
    // start notice does not move it.
    if (dragInit) {
        dragStartNearest = FindNearestPosition(scroll->horizontalNormalizedPosition(), points);
        dragInit = false;
    }
    // Stops a running snap so that it does not pull against the finger.
    LerpH = false;
    LerpV = false;
}

void ScrollPanels::OnEndDrag() {
    if (!EnsurePoints()) return;
    const float position = scroll->horizontalNormalizedPosition();
    int n = FindNearestPosition(position, points);
    const Vector3 v = scroll->velocity;
    // A flick too short to reach another page still turns one: starting on page 2 with a cutoff of
    // 500, a release at x = -800 gives 640000 > 250000 and goes to page 3. Squares are compared to
    // spare a root.
    if (n == dragStartNearest && v.sqrMagnitude() > inertiaCutoffMagnitude * inertiaCutoffMagnitude) {
        if (v.x < 0) n = dragStartNearest + 1;
        else if (v.x > 1) n = dragStartNearest - 1;
        // A flick beyond the first or last page stays on it.
        n = std::clamp(n, 0, screens - 1);
    }
    if (scroll->canScrollHorizontally() && snapInH && position > 0.f && position < 1.f) {
        targetH = points[static_cast<size_t>(n)];
        RefreshPageContext(n);
        LerpH = true;
        scroll->velocity = {};
    }
    dragInit = true;
}

void ScrollPanels::RefreshPageContext(int pIndexPage) {
    if (!EnsurePoints() || !ValidPage(pIndexPage, "RefreshPageContext")) return;
    // Snapping back to the same page does not start its voice again.
    if (pIndexPage != currentPage_) {
        for (auto& v : pageVoices)
            if (v) v->Stop();
        // The voice and indicator lists may be shorter than the page count or hold empty entries;
        // such pages simply go without.
        if (pIndexPage < static_cast<int>(pageVoices.size()) && pageVoices[static_cast<size_t>(pIndexPage)])
            pageVoices[static_cast<size_t>(pIndexPage)]->Play();
    }
    currentPage_ = pIndexPage;
    if (pIndexPage < static_cast<int>(tabRadButtons.size()) && tabRadButtons[static_cast<size_t>(pIndexPage)])
        tabRadButtons[static_cast<size_t>(pIndexPage)]->Set(true);
    const bool intro = pIndexPage < kNamePage;
    if (btnSkip) btnSkip->SetActive(intro);
    if (btnAccount) btnAccount->SetActive(intro);
}

// Glides to a page. The current page changes at once, so NextPage pressed twice during the glide
// moves on two pages.
void ScrollPanels::GoToPage(int pIndexPage) {
    if (!EnsurePoints() || !ValidPage(pIndexPage, "GoToPage")) return;
    targetH = points[static_cast<size_t>(pIndexPage)];
    RefreshPageContext(pIndexPage);
    LerpH = true;
    dragInit = true;
}

// Shows a page without a glide, ending any snap in progress.
void ScrollPanels::JumpToPage(int pIndexPage) {
    if (!EnsurePoints() || !ValidPage(pIndexPage, "JumpToPage")) return;
    targetH = points[static_cast<size_t>(pIndexPage)];
    RefreshPageContext(pIndexPage);
    LerpH = false;
    scroll->SetHorizontalNormalizedPosition(targetH);
}
