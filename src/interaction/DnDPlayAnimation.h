#pragma once
// While something is dragged, a set of characters play a waiting clip:
// forward when the drag starts, backward from its end when it ends.
// Characters whose drop zone already holds an object stay still. It hears
// the messages of a DnDEventReceiver.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class DnDPlayAnimation : public vl::Component {
public:
    static void Describe(vl::Describer<DnDPlayAnimation>& d);

    std::string tagObjectAnimated;
    std::vector<vl::Ref<vl::GameObject>> characters;
    std::string OnDragStartAnim;
    std::string OnDragEndAnim;
    std::string OnPositionRestoredAnim;
    std::string OnDropAnim;

    void Start() override;
    void AddCharacter(vl::GameObject* go);
    void RemoveCharacter(vl::GameObject* go);

    void OnDragStart();
    void OnDragEnd();
    void OnPositionRestored() {}

private:
    vl::Routine PlayBackward();
    // The characters to animate now, live and not resting on a filled zone.
    std::vector<vl::GameObject*> Waiting() const;
};
