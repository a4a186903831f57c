#pragma once
// A tappable button on its own collider: it shrinks or grows by
// kScaleClicked while pressed, cancels itself when the finger slides more
// than kCancelDragDistance pixels away, and on a click sends `message` to
// `clickTarget`. The back buttons and the button with source keep the press
// behaviour and replace only what a click does.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ScriptButton : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButton>& d);

    vl::Ref<vl::GameObject> clickTarget;
    std::string message;
    float kCancelDragDistance = 25;
    float kScaleClicked = 1;
    vl::Vector3 mMouseDragStart;
    bool mClickCanceled = false;

    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();
    void OnMouseUpAsButton();

protected:
    virtual void Click();

private:
    void ScaleBy(float factor, bool divide);
    bool pressed_ = false;
    bool warnedScale_ = false;
};

// Back to the garden, without transition, even after a cancelled press.
class ScriptButtonBackMenu : public ScriptButton {
public:
    static void Describe(vl::Describer<ScriptButtonBackMenu>& d);

protected:
    void Click() override;
};

// Back to the store with the full transition, even after a cancelled press.
class ScriptButtonBackStore : public ScriptButton {
public:
    static void Describe(vl::Describer<ScriptButtonBackStore>& d);

protected:
    void Click() override;
};

// Sends `message` with the button's own object, so one receiver can tell its buttons apart.
class ScriptButtonWithSource : public ScriptButton {
public:
    static void Describe(vl::Describer<ScriptButtonWithSource>& d);

protected:
    void Click() override;
};
