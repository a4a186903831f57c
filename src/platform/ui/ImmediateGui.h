#pragma once
// Components that draw with the immediate-mode calls (GUI::Box and the
// like) inherit this next to Component: OnGUI runs once per frame after the
// late update (for logic and buttons) and once more while the frame is
// drawn (GUI::drawing() is then true).
namespace vl {

class ImmediateGui {
public:
    ImmediateGui();
    virtual ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;
    virtual void OnGUI() = 0;
};

}  // namespace vl
