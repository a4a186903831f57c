/*
 * Reads four-number vectors and enumerations from JSON for the field codec system. VL_ENUM_NAMES
 * generates a FieldCodec specialization whose Read passes its name table to ReadNamedEnum, which
 * does the matching. Failures are reported through the FieldContext and return false, leaving the
 * output value as it was.
 */
#pragma once
// How scene data writes the drawing types: four-number vectors, and the
// values of the engine's enumerations by name ("roundedRect", "MiddleCenter";
// numbers are accepted too). VL_ENUM_NAMES(Type, {"name", Type::Value}, ...)
// at namespace scope, in the header that declares the enumeration.
#include <cctype>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace vl {

template <> struct FieldCodec<Vector4> : FieldCodecCopy<Vector4> {
    static bool Read(const nlohmann::json& j, Vector4& out, FieldContext& ctx) {
        if (!j.is_array() || j.size() != 4) { ctx.Error("expected a list of 4 numbers"); return false; }
        // Collected separately so that a bad fourth entry can't leave the output half written.
        float v[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!j[i].is_number()) { ctx.Error("expected numbers"); return false; }
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

template <class E, size_t N>
bool ReadNamedEnum(const nlohmann::json& j, E& out, FieldContext& ctx, const std::pair<const char*, E> (&names)[N]) {
    // Integers are cast without a check against the table, so a number with no named value is
    // accepted. A number such as 2.0 is not an integer to the JSON library and falls through to
    // the error below.
    if (j.is_number_integer()) { out = static_cast<E>(j.get<int>()); return true; }
    if (!j.is_string()) { ctx.Error("expected a name"); return false; }
    // Folds case and drops underscores, hyphens and spaces on both sides, so "middle-center" and
    // "Middle Center" both match "MiddleCenter". Two names that fold to the same text would
    // resolve to the earlier entry.
    auto lower = [](std::string s) {
        std::string o;
        for (char c : s)
            if (c != '_' && c != '-' && c != ' ') o += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return o;
    };
    std::string want = lower(j.get<std::string>());
    std::string known;
    for (const auto& [n, v] : names) {
        if (lower(n) == want) { out = v; return true; }
        known += known.empty() ? n : std::string(", ") + n;
    }
    ctx.Error("unknown value '" + j.get<std::string>() + "' (known: " + known + ")");
    return false;
}

}  // namespace vl

// Opens namespace vl itself, so it has to be used outside any namespace. The entries are variadic
// because the commas inside their braces would otherwise split them into separate macro arguments.
#define VL_ENUM_NAMES(E, ...)                                                                  \
    namespace vl {                                                                             \
    template <> struct FieldCodec<E> : FieldCodecCopy<E> {                                     \
        static bool Read(const nlohmann::json& j, E& out, FieldContext& ctx) {                 \
            static const std::pair<const char*, E> names[] = {__VA_ARGS__};                   \
            return ReadNamedEnum(j, out, ctx, names);                                          \
        }                                                                                      \
    };                                                                                         \
    }
