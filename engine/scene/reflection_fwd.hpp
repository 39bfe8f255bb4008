#pragma once
// What a header needs to declare a component's Reflect, or the field codec of its own value type,
// without the JSON library: the Reflect and codec bodies live in .cpp files, which include
// engine/scene/type_registry.hpp (or field_codec.hpp for a codec alone).
//
//   class Torch : public engine::Behaviour {
//   public:
//       static void Reflect(engine::TypeBuilder<Torch>& t);  // defined in torch.cpp
//   };
//
// A value type with a codec of its own declares the specialisation beside the type, so that no file can
// read such a field without it (an enumeration would fall back to the generic one, by number):
//
//   template <>
//   struct FieldCodec<BodyType> {
//       static bool Read(const nlohmann::json& j, BodyType& out, const FieldContext& ctx);
//       static nlohmann::json Write(BodyType v);
//       static EditorType Editor();
//   };

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct FieldContext;
struct EditorType;

template <class V, class Enable = void>
struct FieldCodec;

template <class T>
class TypeBuilder;

}  // namespace engine
