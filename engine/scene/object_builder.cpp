/*
 * Turns JSON descriptions into scene objects in two passes. Build creates the objects and
 * components and queues each component's values; ApplyAllFields then sets those values, when the
 * ids of the file are known. A template gets a nested FileScope that finishes both passes before
 * the file that uses it lays its own header, components and children over the result. BuildObjects
 * and Instantiate hold a World::BuildScope around the two passes.
 */
#include "engine/scene/object_builder.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// The objects of one file: templates instantiated inside it are files of their own, so their ids never
// clash with the ids of the file that uses them.
class FileScope {
public:
    FileScope(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    SceneObject* Build(const nlohmann::json& desc, SceneObject* parent, int depth);
    void ApplyAllFields();

private:
    // A component entry waiting for the second pass. It keeps its own copy of the JSON, but the
    // component and type are plain pointers and must stay valid until ApplyAllFields has run.
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        nlohmann::json values;
        std::string objectName;
    };

    void ApplyHeader(SceneObject& object, const nlohmann::json& desc);
    void AddComponents(SceneObject& object, const nlohmann::json& components);
    std::string ObjectLabel(const nlohmann::json& desc) const;

    World& world_;
    std::string file_;
    // Filled by Build and read by ApplyAllFields. A reference is looked up in this map alone, so
    // an id used inside a template cannot be reached from the file that places it.
    std::map<std::string, SceneObject*> ids_;
    std::vector<PendingFields> pending_;
};

// Build may open a template at depths 0 to 15 and reports a problem at 16, so a chain of templates
// that leads back to itself ends after sixteen nested levels.
constexpr int kMaxTemplateDepth = 16;

// A string id is used as it is and other values by their JSON text, so 7 and "7" give the same
// key.
std::string IdKey(const nlohmann::json& id) {
    return id.is_string() ? id.get<std::string>() : id.dump();
}

std::string FileScope::ObjectLabel(const nlohmann::json& desc) const {
    std::string label = "object";
    if (auto it = desc.find("name"); it != desc.end() && it->is_string())
        label += " '" + it->get<std::string>() + "'";
    if (auto it = desc.find("id"); it != desc.end()) label += " (id " + DescribeJson(*it) + ")";
    return label;
}

// Returns null only for a description that is not a JSON object. Other faults are reported and the
// rest of the description is still used.
SceneObject* FileScope::Build(const nlohmann::json& desc, SceneObject* parent, int depth) {
    if (!desc.is_object()) {
        ReportLoadProblem(file_, "", "an object description must be a JSON object");
        return nullptr;
    }
    SceneObject* object = nullptr;
    if (auto tpl = desc.find("template"); tpl != desc.end()) {
        if (!tpl->is_string()) {
            ReportLoadProblem(file_, ObjectLabel(desc), "\"template\" must be a resource path");
        } else if (depth >= kMaxTemplateDepth) {
            ReportLoadProblem(file_, ObjectLabel(desc),
                              "templates nest too deeply (a template includes itself?)");
        } else if (auto asset = resources::Load<TemplateAsset>(tpl->get<std::string>())) {
            // The template's fields are applied here, before this file's own entries, which wait
            // for this scope's ApplyAllFields. Where both set the same field, the value of the
            // file that places the template is therefore written last.
            FileScope inner(world_, asset->path);
            object = inner.Build(asset->Object(), parent, depth + 1);
            inner.ApplyAllFields();
        } else {
            ReportLoadProblem(file_, ObjectLabel(desc),
                              "missing template \"" + tpl->get<std::string>() + "\"");
        }
    }
    // Reached without a template and also after each template fault above: a plain object takes
    // its place, so the header, components and children of the description still have something to
    // go on.
    if (!object) {
        std::string name = "Object";
        if (auto it = desc.find("name"); it != desc.end() && it->is_string()) name = it->get<std::string>();
        object = world_.CreateObject(name, parent);
    }
    ApplyHeader(*object, desc);
    if (auto id = desc.find("id"); id != desc.end()) {
        // emplace keeps the first object under a repeated id, so references lead to that one,
        // while the later object is still built.
        auto [it, inserted] = ids_.emplace(IdKey(*id), object);
        if (!inserted) ReportLoadProblem(file_, ObjectLabel(desc), "duplicate id " + DescribeJson(*id));
    }
    if (auto components = desc.find("components"); components != desc.end())
        AddComponents(*object, *components);
    if (auto children = desc.find("children"); children != desc.end()) {
        if (!children->is_array()) {
            ReportLoadProblem(file_, ObjectLabel(desc), "\"children\" must be a list");
        } else {
            // Children share this scope's ids and keep the same depth, because depth counts nested
            // templates and not levels of the object tree.
            for (const auto& child : *children)
                Build(child, object, depth);
        }
    }
    return object;
}

// An absent key leaves the object as it is. On an object that came from a template, only the keys
// written in this description change anything.
void FileScope::ApplyHeader(SceneObject& object, const nlohmann::json& desc) {
    FieldContext ctx{file_, ObjectLabel(desc), "", nullptr};
    // Picks the codec by the type of the variable passed in. A false result, for an absent key or
    // a failed read, keeps the setter from running.
    auto read = [&](const char* key, auto& value) {
        auto it = desc.find(key);
        if (it == desc.end()) return false;
        ctx.field = key;
        return FieldCodec<std::decay_t<decltype(value)>>::Read(*it, value, ctx);
    };
    std::string text;
    if (read("name", text)) object.SetName(text);
    if (read("tag", text)) object.SetTag(text);
    if (auto it = desc.find("layer"); it != desc.end()) {
        // -1 marks a layer that was not resolved. A value that is neither text nor number, such as
        // true, skips both branches and is reported as unknown.
        int layer = -1;
        std::string fault;
        if (it->is_string()) layer = layers::FromName(it->get<std::string>());
        if (it->is_number()) layer = ToInt(*it, {0, 31}, fault).value_or(-1);
        if (layer < 0) {
            ReportLoadProblem(file_, ctx.object, "unknown layer " + DescribeJson(*it));
        } else {
            object.SetLayer(layer);
        }
    }
    Vec3 v = object.LocalPosition();
    if (read("position", v)) object.SetLocalPosition(v);
    float rotation = object.LocalRotation();
    if (read("rotation", rotation)) object.SetLocalRotation(rotation);
    v = object.LocalScale();
    if (read("scale", v)) object.SetLocalScale(v);
    bool active = true;
    if (read("active", active)) object.SetActive(active);
    // A key newly read by Build or this method must be added here too, or each use of it is
    // reported as unknown. The report does not stop the object from being built.
    static const char* const kKnown[] = {"id",    "name",   "tag",      "layer",      "position", "rotation",
                                         "scale", "active", "template", "components", "children"};
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown)
            known = known || it.key() == k;
        if (!known) ReportLoadProblem(file_, ctx.object, "unknown key \"" + it.key() + "\"");
    }
}

void FileScope::AddComponents(SceneObject& object, const nlohmann::json& components) {
    if (!components.is_array()) {
        ReportLoadProblem(file_, object.Name(), "\"components\" must be a list");
        return;
    }
    for (const auto& entry : components) {
        auto typeIt = entry.find("type");
        // find gives end() on a JSON value that is not an object, so an entry such as 5 is
        // reported here and the next entry is still read.
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
            ReportLoadProblem(file_, object.Name(), "a component needs a \"type\"");
            continue;
        }
        std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type) {
            ReportLoadProblem(file_, object.Name(), "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* component = nullptr;
        // There is no break, so if several live components share the type, the last of them
        // receives the fields.
        for (const auto& existing : object.Components()) {
            if (existing->Type() == type && existing->IsAlive()) component = existing.get();
        }
        if (!component) {
            if (!type->create) {
                ReportLoadProblem(file_, object.Name(),
                                  "component type \"" + typeName + "\" cannot be created");
                continue;
            }
            component = object.AddComponent(typeName);
        }
        // The values wait because a reference in them may name an object further down the file.
        // The name is copied for the messages of the second pass.
        if (component) pending_.push_back({component, type, entry, object.Name()});
    }
}

// Goes through the entries in the order they were queued, so when two of them lead to one
// component, the later one has the last word on a shared field. An id this file does not have
// resolves to null.
void FileScope::ApplyAllFields() {
    auto resolve = [this](const nlohmann::json& id) -> SceneObject* {
        auto it = ids_.find(IdKey(id));
        return it == ids_.end() ? nullptr : it->second;
    };
    for (auto& p : pending_) {
        FieldContext ctx{file_, "object '" + p.objectName + "' " + p.type->name, "", resolve};
        // "enabled" is every component's own switch rather than a declared field.
        if (auto it = p.values.find("enabled"); it != p.values.end()) {
            bool enabled = true;
            ctx.field = "enabled";
            if (FieldCodec<bool>::Read(*it, enabled, ctx)) p.component->SetEnabled(enabled);
            ctx.field.clear();
        }
        // Names the two keys already dealt with: "type" chose the component in AddComponents, and
        // "enabled" was read just above.
        ApplyFields(*p.type, p.component, p.values, ctx, {"type", "enabled"});
    }
    pending_.clear();
}

}  // namespace

// A description that gives no object is left out of the result, so the result can be shorter than
// the list and its positions need not match.
std::vector<SceneObject*> BuildObjects(World& world, const nlohmann::json& descriptions,
                                       const std::string& file, SceneObject* parent) {
    std::vector<SceneObject*> built;
    if (!descriptions.is_array()) {
        ReportLoadProblem(file, "", "\"objects\" must be a list");
        return built;
    }
    // This scope and the one below last until the return, so they cover ApplyAllFields as well as
    // the building.
    World::BuildScope scope(world);
    OncePerLoad once;  // a template placed many times reports its fault once
    FileScope files(world, file);
    for (const auto& desc : descriptions) {
        if (SceneObject* o = files.Build(desc, parent, 0)) built.push_back(o);
    }
    files.ApplyAllFields();
    return built;
}

// Makes no check of its own: Load below creates an asset only when "object" is present and is a
// JSON object.
const nlohmann::json& TemplateAsset::Object() const {
    return (*document)["object"];
}

std::shared_ptr<TemplateAsset> AssetLoader<TemplateAsset>::Load(std::string_view resourcePath) {
    auto doc = resources::LoadJson(resourcePath, "template");
    if (!doc) return nullptr;
    if (!doc->contains("object") || !(*doc)["object"].is_object()) {
        ReportLoadProblem(std::string(resourcePath), "", "a template needs an \"object\"");
        return nullptr;
    }
    auto asset = std::make_shared<TemplateAsset>();
    // FileScope takes this path as its file name, so faults inside a template are reported under
    // the template and not under the scene that places it.
    asset->path = std::string(resourcePath);
    asset->document = doc;
    return asset;
}

// Needs a current world. Each call has a FileScope of its own, so two instances of one template
// never mix their ids, and references inside each lead to its own objects.
SceneObject* Instantiate(const TemplateAsset& asset, SceneObject* parent) {
    World& world = *World::Current();
    World::BuildScope scope(world);
    OncePerLoad once;
    FileScope file(world, asset.path);
    SceneObject* object = file.Build(asset.Object(), parent, 0);
    file.ApplyAllFields();
    return object;
}

SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent) {
    auto asset = resources::Load<TemplateAsset>(resourcePath);
    if (!asset) {
        log::Error("scene: cannot instantiate the template \"" + std::string(resourcePath) + "\"");
        return nullptr;
    }
    return Instantiate(*asset, parent);
}

}  // namespace engine
