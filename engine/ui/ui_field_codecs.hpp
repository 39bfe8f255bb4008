#pragma once
// How the widgets' small value types read from templates: enumerations by name ("MiddleCenter") or by
// number, and nine-slice borders as [left, bottom, right, top] or {"left": .., ...}.

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/screen_painter.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

namespace detail {
// Reads an enumeration given by one of `names` (case as written) or by its index.
template <class E, size_t N>
bool ReadNamedEnum(const nlohmann::json& j, E& out, const std::array<std::string_view, N>& names,
                   const FieldContext& ctx) {
    std::string fault;
    if (j.is_number_integer()) {
        if (auto v = ToInt(j, {0, static_cast<double>(N) - 1}, fault)) {
            out = static_cast<E>(*v);
            return true;
        }
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == s) {
                out = static_cast<E>(i);
                return true;
            }
        }
    }
    std::string expected;
    for (auto name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    ctx.Problem("expected one of " + expected + ", got " + DescribeJson(j));
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<SliceBorder> {
    static bool Read(const nlohmann::json& j, SliceBorder& out, const FieldContext& ctx);
    static nlohmann::json Write(const SliceBorder& b) {
        return nlohmann::json::array({b.left, b.bottom, b.right, b.top});
    }
    // A class of four whole numbers in the Tiled editor; its objects read back as {"left": .., ...}.
    static EditorType Editor() {
        EditorType type{"class", "SliceBorder"};
        type.members = nlohmann::json::array();
        for (const char* side : {"left", "bottom", "right", "top"}) {
            type.members.push_back({{"name", side}, {"type", "int"}, {"value", 0}});
        }
        return type;
    }
};

}  // namespace engine
