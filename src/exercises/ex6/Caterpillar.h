#pragma once
// The caterpillar of exercise 6: its body segments show letters, and it is
// the drop zone of the leaves (the zone and the read-aloud of its letters sit
// on the same object). Fed the right leaf it eats, grows and shows the word's
// beginning; fed a wrong one it spits it out. The levels drive it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/TextMesh.h"

class Caterpillar : public vl::Component {
public:
    static void Describe(vl::Describer<Caterpillar>& d);
    // Raised with the fed object when the eat clip has ended.
    using OnEatAnimComplete = vl::Event<vl::GameObject*>;

    static constexpr const char* kClipStandard = "chenille_standard";
    static constexpr const char* kClipEat = "chenille_eat";
    static constexpr const char* kClipBigStandard = "chenille_big_standard";
    static constexpr const char* kClipCrash = "chenille_crash";

    // The body segments in template order, tail first: the first chunk goes
    // on the last segment (next to the head), the second on the one before.
    std::vector<vl::Ref<vl::TextMesh>> Letters;
    vl::Ref<vl::GameObject> SnapTransform;
    std::string Text;
    bool DEBUG = false;
    OnEatAnimComplete onEatAnimComplete;

    void SetText(const std::vector<std::string>* chunks);
    void SetText(const std::vector<std::string>& chunks) { SetText(&chunks); }
    std::string GetText() const { return Text; }
    void Eat(vl::GameObject* fed);
    void Spit(vl::GameObject* spat, std::function<void()> completion);

private:
    vl::Routine EatRoutine(vl::Ref<vl::GameObject> fed);
    vl::Routine SpitRoutine(std::function<void()> completion);
    // Plays the clip and returns its length (0 when the caterpillar has no such clip).
    float PlayClip(const char* clip);
};
