#include "engine/tilemap/tiled_objects.hpp"

#include <cmath>

#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/tilemap/tiled_components.hpp"
#include "engine/tilemap/tiled_paths.hpp"

namespace engine::tiled {
namespace {

std::string Label(const nlohmann::json& object) {
    std::string label = "object";
    if (auto name = object.find("name"); name != object.end() && name->is_string() && !name->empty())
        label += " '" + name->get<std::string>() + "'";
    if (auto id = object.find("id"); id != object.end()) label += " (id " + id->dump() + ")";
    return label;
}

std::string ClassOf(const nlohmann::json& object) {
    // Tiled 1.8 writes the class as "type"; 1.9 renamed it "class".
    for (const char* key : {"type", "class"}) {
        if (auto it = object.find(key); it != object.end() && it->is_string() && !it->empty())
            return it->get<std::string>();
    }
    return {};
}

bool IsTemplate(const std::string& path) {
    return resources::Locate(path, {".json"}) && resources::LoadJson(path, "template") != nullptr;
}

}  // namespace

MergedObject MergeTemplate(const nlohmann::json& object, const std::string& mapPath) {
    MergedObject merged{object, {}};
    std::string label = Label(object);
    auto own = ReadProperties(object.value("properties", nlohmann::json()), mapPath, label);
    auto tpl = object.find("template");
    if (tpl == object.end()) {
        merged.properties = std::move(own);
        return merged;
    }
    std::string relative = tpl->is_string() ? tpl->get<std::string>() : "";
    auto path = Resolve(mapPath, relative);
    auto doc = path ? resources::LoadJson(*path) : nullptr;
    if (!doc || !doc->contains("object") || !(*doc)["object"].is_object()) {
        ReportLoadProblem(mapPath, label,
                          "missing Tiled template \"" + relative + "\" (templates must be saved as .tj)");
        merged.properties = std::move(own);
        return merged;
    }
    const nlohmann::json& base = (*doc)["object"];
    merged.object = base;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != "properties" && it.key() != "template") merged.object[it.key()] = it.value();
    }
    merged.properties = ReadProperties(base.value("properties", nlohmann::json()), *path, label);
    Override(merged.properties, own);
    return merged;
}

void ObjectCentre(const nlohmann::json& object, double& x, double& y) {
    x = object.value("x", 0.0);
    y = object.value("y", 0.0);
    if (object.value("point", false)) return;
    double w = object.value("width", 0.0);
    double h = object.value("height", 0.0);
    if (object.contains("polygon") || object.contains("polyline") || object.contains("text")) return;
    // Rectangles hang from their top-left corner, tile objects stand on their bottom-left corner; both
    // turn about that corner (clockwise, y down).
    double dx = w / 2;
    double dy = object.contains("gid") ? -h / 2 : h / 2;
    double r = object.value("rotation", 0.0) * 3.14159265358979323846 / 180.0;
    x += dx * std::cos(r) - dy * std::sin(r);
    y += dx * std::sin(r) + dy * std::cos(r);
}

nlohmann::json ConvertObject(const nlohmann::json& raw, const MapFrame& frame, double offsetX, double offsetY,
                             const LayerDefaults& defaults) {
    MergedObject merged = MergeTemplate(raw, frame.file);
    const nlohmann::json& object = merged.object;
    const std::string label = Label(object);
    nlohmann::json desc = nlohmann::json::object();
    if (auto id = object.find("id"); id != object.end()) desc["id"] = *id;
    // Without a name of its own the object keeps its template's.
    std::string name = object.value("name", std::string());
    if (!name.empty()) desc["name"] = name;

    double cx = 0;
    double cy = 0;
    ObjectCentre(object, cx, cy);
    Vec2 position = frame.ToWorld(cx + offsetX, cy + offsetY);
    desc["position"] = {position.x, position.y};
    if (double rotation = object.value("rotation", 0.0); rotation != 0) desc["rotation"] = -rotation;

    if (!defaults.tag.is_null()) desc["tag"] = defaults.tag;
    if (!defaults.layer.is_null()) desc["layer"] = defaults.layer;
    for (const char* key : {"tag", "layer", "active"}) {
        if (const Property* p = Find(merged.properties, key)) desc[key] = p->value;
    }

    ComponentAssembler components(frame.file, label);
    std::string cls = ClassOf(object);
    if (!cls.empty()) {
        if (TypeRegistry::Instance().Find(cls)) {
            components.Add(cls);
            components.SetOwnType(cls);
        } else if (IsTemplate(cls)) {
            desc["template"] = cls;
            components.SetTemplateTypes(TemplateComponentTypes(cls));
        } else {
            ReportLoadProblem(frame.file, label,
                              "unknown class \"" + cls + "\" (neither a component type nor a template path)");
        }
    }
    components.Apply(merged.properties, {"tag", "layer", "active"});

    double w = object.value("width", 0.0);
    double h = object.value("height", 0.0);
    bool sized = w > 0 && h > 0 && !object.value("point", false);
    if (sized && components.Has("BoxCollider") && !components.HasField("BoxCollider", "size")) {
        components.SetField("BoxCollider", "size", {w / frame.tileWidth, h / frame.tileHeight});
    }
    nlohmann::json list = components.Components();
    if (!list.empty()) desc["components"] = std::move(list);
    return desc;
}

}  // namespace engine::tiled
