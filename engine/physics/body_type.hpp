#pragma once
// How a rigid body moves: dynamic bodies are moved by physics (gravity, velocity, contacts); kinematic
// bodies move only by their velocity or by code and push dynamic bodies aside; static bodies move only
// by code. In level data the type is written by name ("Dynamic", "Kinematic", "Static").

#include "engine/scene/reflection_fwd.hpp"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

const char* ToString(BodyType type);

template <>
struct FieldCodec<BodyType> {
    // "Dynamic", "Kinematic", "Static", or their numbers 0, 1, 2.
    static bool Read(const nlohmann::json& j, BodyType& out, const FieldContext& ctx);
    static nlohmann::json Write(BodyType v);
    static EditorType Editor();
};

}  // namespace engine
