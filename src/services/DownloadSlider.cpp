/*
 * Runs a looping slideshow from one timer and one routine. Start gathers the slides and dots and
 * schedules ChangeSlide; that call or a swipe starts Slide, which moves two slides together and
 * then schedules the next change. The shared currentSlide moves on only at the end of Slide, so a
 * change cut off midway still counts the old slide as the shown one, and OnEnable restores from
 * there.
 */
#include "services/DownloadSlider.h"

#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

using namespace vl;

void DownloadSlider::Describe(Describer<DownloadSlider>& d) {
    d.base<SwipableObject>();
    d.field("slideSpeed", &DownloadSlider::slideSpeed);
    d.field("centerPoint", &DownloadSlider::centerPoint);
    d.field("leftPoint", &DownloadSlider::leftPoint);
    d.field("rightPoint", &DownloadSlider::rightPoint);
    d.field("dotsContainer", &DownloadSlider::dotsContainer);
    d.field("slidesContainer", &DownloadSlider::slidesContainer);
    d.field("dotOn", &DownloadSlider::dotOn);
    d.field("dotOff", &DownloadSlider::dotOff);
    d.message("ChangeSlide", &DownloadSlider::ChangeSlide);
    d.message("RefreshDot", &DownloadSlider::RefreshDot);
}
VL_COMPONENT(DownloadSlider)

namespace {
std::vector<Ref<GameObject>> ChildrenOf(GameObject* container) {
    std::vector<Ref<GameObject>> out;
    if (container)
        for (GameObject* child : container->childObjects()) out.emplace_back(child);
    return out;
}
}  // namespace

void DownloadSlider::Start() {
    dots = ChildrenOf(dotsContainer.get());
    slides = ChildrenOf(slidesContainer.get());
    // Slide wraps with the dot count but indexes the slides, so the two must be equal. The emptied
    // list then makes OnEnable, DoSwipe and ChangeSlide return at once.
    if (slides.empty() || dots.size() != slides.size()) {
        Log::Error("DownloadSlider :: needs one dot per slide and at least one slide");
        slides.clear();
        return;
    }
    currentSlide = 0;
    slides[0]->transform()->SetLocalPosition(centerPoint);
    RefreshDot();
    Invoke("ChangeSlide", slideSpeed);
    started_ = true;
}

// A change cut off by hiding never reaches the line that clears the flag, and DoSwipe ignores
// swipes while it is set.
void DownloadSlider::OnDisable() { sliding = false; }

void DownloadSlider::OnEnable() {
    // Enabling can come before Start has filled the lists.
    if (!started_ || slides.empty()) return;
    for (size_t i = 0; i < slides.size(); ++i)
        if (GameObject* slide = slides[i].get()) {
            // A move still running would carry the slide away from the position set next.
            Tween::Stop(slide, TweenProperty::Position);
            slide->transform()->SetLocalPosition(static_cast<int>(i) == currentSlide ? centerPoint : rightPoint);
        }
    RefreshDot();
    CancelInvoke("ChangeSlide");
    Invoke("ChangeSlide", slideSpeed);
}

void DownloadSlider::RefreshDot() {
    for (size_t i = 0; i < dots.size(); ++i)
        if (GameObject* dot = dots[i].get())
            if (auto* r = dot->GetComponent<SpriteRenderer>())
                r->SetEmoji(static_cast<int>(i) == currentSlide ? dotOn : dotOff);
}

void DownloadSlider::DoSwipe(Vector3 swipe) {
    if (sliding || slides.empty()) return;
    StopAllRoutines();
    // The automatic change must not cut into the one the finger asked for.
    CancelInvoke("ChangeSlide");
    StartRoutine(Slide(swipe.x > 0 ? -1 : 1), "Slide");
}

void DownloadSlider::ChangeSlide() {
    if (slides.empty()) return;
    StopAllRoutines();
    StartRoutine(Slide(1), "Slide");
}

Routine DownloadSlider::Slide(int direction) {
    sliding = true;
    const int count = static_cast<int>(dots.size());
    GameObject* leaving = slides[static_cast<size_t>(currentSlide)].get();
    if (leaving) Tween::MoveTo(leaving, direction > 0 ? leftPoint : rightPoint, 1.f).Local().Ease(Ease::OutExpo);

    int next = currentSlide + direction;
    // With 3 slides, next from 2 gives 3 and wraps to 0; previous from 0 gives -1 and wraps to 2.
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    if (direction > 0) Log::Info("Should be right pos");
    GameObject* coming = slides[static_cast<size_t>(next)].get();
    if (coming) {
        // With a single slide, leaving and coming are the same object: this ends its outward move
        // before it comes back in.
        Tween::Stop(coming, TweenProperty::Position);
        coming->transform()->SetLocalPosition(direction > 0 ? rightPoint : leftPoint);
    }

    co_await EndOfFrame();
    if (coming) Tween::MoveTo(coming, centerPoint, 1.f).Local().Ease(Ease::OutExpo);
    // Lasts as long as the moves. The timer restarts only afterwards, so a slideSpeed of 5 gives a
    // change about every 6 seconds.
    co_await Wait(1.f);

    currentSlide = next;
    RefreshDot();
    CancelInvoke("ChangeSlide");
    Invoke("ChangeSlide", slideSpeed);
    sliding = false;
}
