/*
 * Turns a JSON description of a method call into a binding and later makes that call on the target
 * object. Read checks the method name against the component registry and picks one argument kind,
 * so Fire only has to switch on that kind. Copy keeps the plain data and passes both object
 * references through the remap context.
 */
#include "platform/ui/EventBinding.h"

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace vl {

void EventBinding::Fire(GameObject* self, const Value& eventArg) const {
    GameObject* t = target.get();
    // An expired reference ends the call quietly; a target that is missing without having expired
    // is logged.
    if (!t) {
        if (!target.expired()) Log::Error("EventBinding :: " + method + " has no target");
        return;
    }
    Value arg = eventArg;
    switch (argKind) {
        case Arg::Self: arg = Value(self); break;
        case Arg::Literal: arg = literal; break;
        case Arg::Object: arg = Value(object.get()); break;
        case Arg::None: break;
    }
    if (t->activeInHierarchy()) {
        t->SendMessage(method, arg, SendMessageOptions::RequireReceiver);
        return;
    }
    // A button may open a closed panel: a binding reaches the components of
    // an inactive target directly, where a message by name would not.
    bool answered = false;
    // CallMessage stands left of the || so that every component is called, even after an earlier
    // one has answered.
    for (Component* c : t->components()) answered = c->CallMessage(method, arg, !arg.isNone()) || answered;
    if (!answered) Log::Error("EventBinding :: " + t->name() + " does not answer " + method);
}

void EventBinding::FireAll(const std::vector<EventBinding>& list, GameObject* self, const Value& eventArg) {
    // Works on a copy, because a called method may change the list it was fired from.
    auto copy = list;
    for (const auto& b : copy) b.Fire(self, eventArg);
}

bool FieldCodec<EventBinding>::Read(const nlohmann::json& j, EventBinding& out, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        ctx.Error("a binding needs {\"target\": {\"ref\": ...}, \"method\": \"Name\"}");
        return false;
    }
    out.method = j["method"].get<std::string>();
    if (!ComponentRegistry::AnyAnswers(out.method)) {
        ctx.Error("unknown message '" + out.method + "' in a binding");
        return false;
    }
    if (j.contains("target") && !FieldCodec<Ref<GameObject>>::Read(j["target"], out.target, ctx)) return false;
    // Without an argument, argKind keeps its default None and Fire passes the event's own value
    // on.
    if (!j.contains("argument")) return true;
    const auto& a = j["argument"];
    // The text "self" is reserved here, so it cannot be passed as a literal string.
    if (a.is_string() && a.get<std::string>() == "self") { out.argKind = EventBinding::Arg::Self; return true; }
    if (a.is_object()) {
        out.argKind = EventBinding::Arg::Object;
        return FieldCodec<Ref<GameObject>>::Read(a, out.object, ctx);
    }
    // Integers are tested before general numbers, since is_number accepts both: 3 becomes an int,
    // 0.5 a float.
    out.argKind = EventBinding::Arg::Literal;
    if (a.is_boolean()) out.literal = Value(a.get<bool>());
    else if (a.is_number_integer()) out.literal = Value(a.get<int>());
    else if (a.is_number()) out.literal = Value(a.get<float>());
    else if (a.is_string()) out.literal = Value(a.get<std::string>());
    else { ctx.Error("a binding argument must be a value, \"self\" or a reference"); return false; }
    return true;
}

void FieldCodec<EventBinding>::Copy(const EventBinding& src, EventBinding& dst, const RemapContext& rc) {
    dst = src;
    FieldCodec<Ref<GameObject>>::Copy(src.target, dst.target, rc);
    FieldCodec<Ref<GameObject>>::Copy(src.object, dst.object, rc);
}

}  // namespace vl
