/*
 * Reads a nine-slice border from JSON, as an array of four whole numbers or an object with named
 * sides, and changes the output only when the read succeeds.
 */
#include "engine/ui/ui_field_codecs.hpp"

namespace engine {

bool FieldCodec<SliceBorder>::Read(const nlohmann::json& j, SliceBorder& out, const FieldContext& ctx) {
    // Whole pixels of a picture: never negative, and far below what would overflow.
    auto whole = [](const nlohmann::json& v) {
        // Required by ToInt but dropped, since the message at the end describes the whole value.
        std::string fault;
        return v.is_number_integer() ? ToInt(v, {0, limits::kMagnitude}, fault) : std::nullopt;
    };
    if (j.is_array() && j.size() == 4 && whole(j[0]) && whole(j[1]) && whole(j[2]) && whole(j[3])) {
        out = {*whole(j[0]), *whole(j[1]), *whole(j[2]), *whole(j[3])};
        return true;
    }
    if (j.is_object()) {
        // Filled apart from the output, so one bad side leaves that untouched. A side that is
        // absent keeps its SliceBorder default.
        SliceBorder b;
        int* parts[] = {&b.left, &b.bottom, &b.right, &b.top};
        const char* names[] = {"left", "bottom", "right", "top"};
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            auto v = whole(*it);
            if (!v)
                ok = false;
            else
                *parts[i] = *v;
        }
        if (ok) {
            out = b;
            return true;
        }
    }
    ctx.Problem("expected a border [left, bottom, right, top] of whole pixels, got " + DescribeJson(j));
    return false;
}

}  // namespace engine
