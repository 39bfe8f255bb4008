#pragma once
// Builds scene objects from object descriptions (the JSON of scenes and templates):
//
//   {"id": 7, "name": "Torch", "tag": "Untagged", "layer": "Trigger", "active": true,
//    "position": [3, 1], "rotation": 0, "scale": [1, 1],
//    "template": "Prefabs/Torch",                       // optional: start from a template
//    "components": [{"type": "TorchController", "healthaddeachtime": 5}],
//    "children": [ ... ]}
//
// Every object of a file is built first; then the fields are set, so references ({"$ref": id}) may
// point forwards or backwards within the same file; then Awake and OnEnable run for the whole file.
// A component entry whose type the object already has (from its template) sets that component's fields.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// Builds every description of the array (under `parent`, or as roots) and returns the new objects.
std::vector<SceneObject*> BuildObjects(World& world, const nlohmann::json& descriptions,
                                       const std::string& file, SceneObject* parent = nullptr);

}  // namespace engine
