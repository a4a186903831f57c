#pragma once
// Each component class describes itself once: its type name, the fields that
// scene data may set, and the messages it answers.
//
//   void ScriptDropZone::Describe(Describer<ScriptDropZone>& d) {
//       d.field("tagAccepted", &ScriptDropZone::tagAccepted);
//       d.messageField("functionOnDrop", &ScriptDropZone::functionOnDrop);
//       d.message("Snap", &ScriptDropZone::Snap);
//   }
//   VL_COMPONENT(ScriptDropZone)   // in the .cpp
//
// A handler takes no argument or one (anything a Value converts to); one
// that returns a Routine is started as a routine named after the message.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace vl {

class Component;

void LogBadArgument(const std::string& message, const Value& v);

struct FieldInfo {
    std::string name;
    std::function<bool(Component*, const nlohmann::json&, FieldContext&)> read;
    std::function<void(Component* dst, const Component* src, const RemapContext&)> copy;
    // The field holds a message name: scene data is checked against every described message.
    bool messageName = false;
};

struct MessageInfo {
    int arity = 0;
    std::function<std::optional<Routine>(Component*, const Value&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::type_index> bases;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::vector<MessageInfo>> messages;

    const FieldInfo* FindField(std::string_view n) const;
    // The handler for a call: with an argument a one-parameter handler is
    // preferred, without one a parameterless handler.
    const MessageInfo* FindMessage(const std::string& n, bool hasArg) const;
    bool Answers(const std::string& n) const { return messages.count(n) > 0; }
    bool IsA(std::string_view typeName) const;
};

class ComponentRegistry {
public:
    static ComponentType& Register(std::string name, std::type_index type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindByType(std::type_index type);
    // Whether any described type answers a message of that name.
    static bool AnyAnswers(const std::string& message);
    static std::vector<std::string> Names();
};

template <class T>
class Describer {
public:
    explicit Describer(ComponentType& t) : type_(t) {}

    template <class C, class F>
    void field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Component* c, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T*>(c)->*member, ctx);
        };
        f.copy = [member](Component* dst, const Component* src, const RemapContext& rc) {
            FieldCodec<F>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, rc);
        };
        Replace(std::move(f));
    }

    // A text field naming a message; scene data naming an unknown message is an error.
    template <class C>
    void messageField(const std::string& name, std::string C::*member) {
        field(name, member);
        for (auto& f : type_.fields)
            if (f.name == name) f.messageName = true;
    }

    template <class R, class C, class... A>
    void message(const std::string& name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "a message has at most one argument");
        static_assert(std::is_base_of_v<C, T>);
        MessageInfo m;
        m.arity = sizeof...(A);
        m.call = [fn, name](Component* c, const Value& v) -> std::optional<Routine> {
            T* self = static_cast<T*>(c);
            if constexpr (sizeof...(A) == 0) {
                if constexpr (std::is_same_v<R, Routine>) return (self->*fn)();
                else { (self->*fn)(); return std::nullopt; }
            } else {
                using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                bool ok = true;
                P arg = ValueTo<P>::Convert(v, ok);
                if (!ok) {
                    LogBadArgument(name, v);
                    return std::nullopt;
                }
                if constexpr (std::is_same_v<R, Routine>) return (self->*fn)(std::move(arg));
                else { (self->*fn)(std::move(arg)); return std::nullopt; }
            }
        };
        type_.messages[name].push_back(std::move(m));
    }

    // Inherits the fields and messages of a described base class.
    template <class B>
    void base() {
        static_assert(std::is_base_of_v<B, T>);
        Describer<B> d(type_);
        B::Describe(d);
        type_.bases.push_back(typeid(B));
    }

private:
    void Replace(FieldInfo f) {
        for (auto& e : type_.fields)
            if (e.name == f.name) { e = std::move(f); return; }
        type_.fields.push_back(std::move(f));
    }
    ComponentType& type_;
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentType& t = ComponentRegistry::Register(name, typeid(T));
        if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
        Describer<T> d(t);
        T::Describe(d);
    }
};

}  // namespace vl

#define VL_COMPONENT(T) static ::vl::ComponentRegistrar<T> vl_component_registrar_##T(#T);
// For a class inside a namespace or a template instance: give the registered name.
#define VL_COMPONENT_NAMED(T, ID, NAME) static ::vl::ComponentRegistrar<T> vl_component_registrar_##ID(NAME);
