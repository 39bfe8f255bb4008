#pragma once
// A template: a stored object tree ({"kind": "template", "object": {...}}) instantiated by resource
// path, e.g. "Prefabs/UI/Panel/StartPanel" for the file Prefabs/UI/Panel/StartPanel.json.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/resources/resources.hpp"

namespace engine {

class SceneObject;

struct TemplateAsset {
    std::string path;
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json& Object() const;
};

template <>
struct AssetLoader<TemplateAsset> {
    static std::shared_ptr<TemplateAsset> Load(std::string_view resourcePath);
};

// Instantiates a template as a new object (a child of `parent`, or a root). Awake and OnEnable of its
// components run before this returns. nullptr (and a log line) if the template cannot be loaded.
SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent = nullptr);
SceneObject* Instantiate(const TemplateAsset& asset, SceneObject* parent = nullptr);

}  // namespace engine
