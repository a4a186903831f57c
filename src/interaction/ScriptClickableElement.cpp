/*
 * Each pointer handler passes its own event to CallFunction, which sends the message only when
 * that event equals the configured interaction. The press also stores the current scale and
 * enlarges the element, and both release handlers go through Released, which puts the stored scale
 * back.
 */
#include "interaction/ScriptClickableElement.h"

#include "platform/core/GameObject.h"

using namespace vl;

void ScriptClickableElement::Describe(Describer<ScriptClickableElement>& d) {
    d.field("isClickable", &ScriptClickableElement::isClickable);
    d.field("gameObjectAsParam", &ScriptClickableElement::gameObjectAsParam);
    d.messageField("function", &ScriptClickableElement::function);
    d.field("target", &ScriptClickableElement::target);
    d.field("interaction", &ScriptClickableElement::interaction);
    d.field("scaleOnClick", &ScriptClickableElement::scaleOnClick);
    d.message("OnMouseDown", &ScriptClickableElement::OnMouseDown);
    d.message("OnMouseUp", &ScriptClickableElement::OnMouseUp);
    d.message("OnMouseUpAsButton", &ScriptClickableElement::OnMouseUpAsButton);
}
VL_COMPONENT(ScriptClickableElement)

void ScriptClickableElement::Awake() { scaleDefault = transform()->localScale(); }

void ScriptClickableElement::CallFunction(MouseInteraction currentInteraction) {
    if (function.empty() || currentInteraction != interaction) return;
    // The defaults are filled in on the first matching event and then stay in the fields.
    if (!target) target = gameObject();
    if (!gameObjectAsParam) gameObjectAsParam = gameObject();
    target->SendMessage(function, Value(gameObjectAsParam.get()));
}

void ScriptClickableElement::OnMouseDown() {
    if (!isClickable) return;
    // Read again at each press, since the scale may have changed after Awake. From a scale of 2, a
    // scaleOnClick of 0.1 gives 2.2.
    scaleDefault = transform()->localScale();
    transform()->SetLocalScale(scaleDefault * (1.f + scaleOnClick));
    CallFunction(MouseInteraction::OnMouseDown);
}

void ScriptClickableElement::Released(MouseInteraction interactionOfRelease) {
    // The receiver of the message may destroy this element; self then tests false and the
    // transform is not touched.
    Ref<ScriptClickableElement> self = this;
    if (isClickable) CallFunction(interactionOfRelease);
    // Restored even when the press came while the element was not clickable.
    if (self && scaleOnClick != 0) transform()->SetLocalScale(scaleDefault);
}

void ScriptClickableElement::OnMouseUp() { Released(MouseInteraction::OnMouseUp); }
void ScriptClickableElement::OnMouseUpAsButton() { Released(MouseInteraction::OnMouseUpAsButton); }
