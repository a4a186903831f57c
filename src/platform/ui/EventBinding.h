#pragma once
// A method bound by name in scene data, called when a widget event fires:
//   {"target": {"ref": "Menu/Manager"}, "method": "OnClickConnexion"}
// with an optional "argument": true, 3, 0.5, "text", {"ref": "Some/Object"}
// or "self" (the widget's own object). The target must answer the method;
// a missing receiver is a logged error. An inactive target is reached too
// (a button that opens a closed panel).
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace vl {

class GameObject;

struct EventBinding {
    Ref<GameObject> target;
    std::string method;
    enum class Arg { None, Self, Literal, Object } argKind = Arg::None;
    Value literal;
    Ref<GameObject> object;

    // Calls the method with the binding's argument, or with `eventArg` when it has none.
    void Fire(GameObject* self, const Value& eventArg = {}) const;
    static void FireAll(const std::vector<EventBinding>& list, GameObject* self, const Value& eventArg = {});
};

template <> struct FieldCodec<EventBinding> {
    static bool Read(const nlohmann::json& j, EventBinding& out, FieldContext& ctx);
    static void Copy(const EventBinding& src, EventBinding& dst, const RemapContext& rc);
};

}  // namespace vl
