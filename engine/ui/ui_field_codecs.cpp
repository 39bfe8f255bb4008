/*
 * Reads a nine-slice border from a four-number array or an object with named sides, and reports
 * anything else as a problem.
 */
#include "engine/ui/ui_field_codecs.hpp"

namespace engine {

bool FieldCodec<SliceBorder>::Read(const nlohmann::json& j, SliceBorder& out, const FieldContext& ctx) {
    // Accepts only integers from zero up; 2.5 and -1 are refused.
    auto whole = [](const nlohmann::json& v) { return v.is_number_integer() && v.get<int>() >= 0; };
    if (j.is_array() && j.size() == 4 && whole(j[0]) && whole(j[1]) && whole(j[2]) && whole(j[3])) {
        out = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
        return true;
    }
    if (j.is_object()) {
        // Filled separately, so one bad side leaves `out` untouched.
        SliceBorder b;
        int* parts[] = {&b.left, &b.bottom, &b.right, &b.top};
        const char* names[] = {"left", "bottom", "right", "top"};
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            // A side that is left out keeps SliceBorder's initial value.
            if (it == j.end()) continue;
            if (!whole(*it))
                ok = false;
            else
                *parts[i] = it->get<int>();
        }
        if (ok) {
            out = b;
            return true;
        }
    }
    ctx.Problem("expected a border [left, bottom, right, top] of whole pixels, got " + j.dump());
    return false;
}

}  // namespace engine
