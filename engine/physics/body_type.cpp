/*
 * Converts a BodyType to and from its level-data form; ToString holds the names that Read matches
 * and Write emits, so a written value reads back.
 */
#include "engine/physics/body_type.hpp"

#include <cstdint>

#include "engine/resources/json_reader.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

const char* ToString(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return "Dynamic";
        case BodyType::Kinematic:
            return "Kinematic";
        // Static shares the final return, which also covers a value outside the enum.
        case BodyType::Static:
            break;
    }
    return "Static";
}

bool FieldCodec<BodyType>::Read(const nlohmann::json& j, BodyType& out, const FieldContext& ctx) {
    for (BodyType t : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static}) {
        // Names must match exactly, case included; numbers must be integers, so 1 gives Kinematic,
        // while 1.0 or 3 fails and leaves `out` untouched.
        if ((j.is_string() && j.get<std::string>() == ToString(t)) ||
            (j.is_number_integer() && j.get<int64_t>() == static_cast<int64_t>(t))) {
            out = t;
            return true;
        }
    }
    ctx.Problem("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + DescribeJson(j));
    return false;
}

nlohmann::json FieldCodec<BodyType>::Write(BodyType v) {
    return ToString(v);
}
EditorType FieldCodec<BodyType>::Editor() {
    return {"string"};
}
}  // namespace engine
