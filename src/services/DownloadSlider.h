#pragma once
// The slideshow of the download scene: the slides change by themselves every
// `slideSpeed` seconds and by a swipe (to the left: the next slide, to the
// right: the previous one), wrapping at both ends, with a row of page dots.
//
// The slides and the dots are the children of their containers, in order,
// one dot per slide; the three points are positions inside the slides'
// container; the dot pictures are emoji glyphs.
#include <string>
#include <vector>

#include "interaction/SwipableObject.h"
#include "platform/core/GameObject.h"

class DownloadSlider : public SwipableObject {
public:
    static void Describe(vl::Describer<DownloadSlider>& d);

    std::vector<vl::Ref<vl::GameObject>> dots;
    std::vector<vl::Ref<vl::GameObject>> slides;
    int currentSlide = 0;
    bool sliding = false;
    float slideSpeed = 5.f;
    vl::Vector3 centerPoint, leftPoint, rightPoint;
    vl::Ref<vl::GameObject> dotsContainer;
    vl::Ref<vl::GameObject> slidesContainer;
    std::string dotOn;
    std::string dotOff;

    void Start() override;
    // Hidden while the network message shows: the change under way and the
    // pending one stop with the object, and it goes on from the shown slide.
    void OnDisable() override;
    void OnEnable() override;
    void RefreshDot();
    void DoSwipe(vl::Vector3 swipe) override;
    void ChangeSlide();

private:
    // +1 for the next slide, -1 for the previous one.
    vl::Routine Slide(int direction);
    bool started_ = false;
};
