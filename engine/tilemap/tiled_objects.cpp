/*
 * Turns one object of a Tiled object layer into an object description for the scene. ConvertObject
 * works on a copy: it drops keys with bad values, merges the Tiled template under what is left,
 * and reads position, header fields, class and components from the merged result. The dropping has
 * to come first, or a bad value in the instance would hide a good one in the template. Faults are
 * reported and the object is still produced with whatever could be read.
 */
#include "engine/tilemap/tiled_objects.hpp"

#include <cmath>

#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/tilemap/tiled_components.hpp"
#include "engine/tilemap/tiled_paths.hpp"

namespace engine::tiled {
namespace {

// Gives for example "object 'Door' (id 12)", or "object (id 12)" when there is no name key. The id
// is not checked beforehand, so it is written out whatever its type.
std::string Label(const nlohmann::json& object) {
    std::string label = "object";
    if (auto name = object.find("name"); name != object.end() && name->is_string() && !name->empty())
        label += " '" + name->get<std::string>() + "'";
    if (auto id = object.find("id"); id != object.end()) label += " (id " + DescribeJson(*id) + ")";
    return label;
}

// Values of an object whose keys DropBadObjectKeys has checked; absent ones read as 0 or false.
double NumberOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}
bool FlagOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string ClassOf(const nlohmann::json& object) {
    // Tiled 1.8 writes the class as "type"; 1.9 renamed it "class".
    for (const char* key : {"type", "class"}) {
        // An empty "type" does not end the search; "class" is tried next.
        if (std::string cls = TextOf(object, key); !cls.empty()) return cls;
    }
    return {};
}

bool IsTemplate(const std::string& path) {
    // The order spares LoadJson a path that cannot be located.
    return resources::Locate(path, {".json"}) && resources::LoadJson(path, "template") != nullptr;
}

}  // namespace

void DropBadObjectKeys(nlohmann::json& object, const JsonReader& reader) {
    if (!object.is_object()) return;
    // Erasing, rather than setting a default, lets the template's value show through after the
    // merge. An instance with "width": "wide" thus keeps its template's width.
    auto drop = [&](const char* key, bool good) {
        if (!good) object.erase(key);
    };
    // The reads do the reporting. Keys outside these three lists, such as "id", "gid" or
    // "polygon", pass unchecked.
    for (const char* key : {"x", "y", "width", "height", "rotation"}) {
        if (object.contains(key)) drop(key, reader.Number(object, key).has_value());
    }
    for (const char* key : {"point", "visible", "ellipse"}) {
        if (object.contains(key)) drop(key, reader.Bool(object, key).has_value());
    }
    for (const char* key : {"name", "type", "class", "template"}) {
        if (object.contains(key)) drop(key, reader.String(object, key).has_value());
    }
}

MergedObject MergeTemplate(const nlohmann::json& object, const std::string& mapPath) {
    MergedObject merged{object, {}};
    std::string label = Label(object);
    // Paths in Tiled files are relative to the file that holds them, so the instance's properties
    // are read against the map and the template's, further down, against the template.
    auto own = ReadProperties(object, mapPath, label);
    std::string relative = TextOf(object, "template");
    if (relative.empty()) {
        merged.properties = std::move(own);
        return merged;
    }
    // A path that leaves the content root and a template that cannot be loaded end in the same
    // message, and the object goes on without a template.
    auto path = Resolve(mapPath, relative);
    auto doc = path ? resources::LoadJson(*path) : nullptr;
    if (!doc) {
        ReportLoadProblem(mapPath, label,
                          "missing Tiled template \"" + relative + "\" (templates must be saved as .tj)");
        merged.properties = std::move(own);
        return merged;
    }
    // A document that is not an object also yields end(), so one test covers both faults.
    auto found = doc->is_object() ? doc->find("object") : doc->end();
    if (found == doc->end() || !found->is_object()) {
        // Reported once for the file, however many objects use it.
        ReportLoadProblem(*path, "",
                          "not a Tiled template: expected {\"type\": \"template\", \"object\": {...}}");
        merged.properties = std::move(own);
        return merged;
    }
    // A copy, so that dropping keys leaves the loaded document as it was.
    nlohmann::json base = *found;
    DropBadObjectKeys(base, JsonReader(*path, "template object"));
    merged.object = base;
    // Keys are replaced whole: a 32 x 32 template under an instance with only "width": 64 gives 64
    // x 32. The properties are left out because they are merged by name below.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != "properties" && it.key() != "template") merged.object[it.key()] = it.value();
    }
    // From here on merged.properties is the list to use; the "properties" key inside merged.object
    // is still the template's own.
    merged.properties = ReadProperties(base, *path, label);
    Override(merged.properties, own);
    return merged;
}

void ObjectCentre(const nlohmann::json& object, double& x, double& y) {
    x = NumberOf(object, "x");
    y = NumberOf(object, "y");
    if (FlagOf(object, "point")) return;
    double w = NumberOf(object, "width");
    double h = NumberOf(object, "height");
    // These shapes are placed by their x and y as written, without moving to a centre.
    if (object.contains("polygon") || object.contains("polyline") || object.contains("text")) return;
    // Rectangles hang from their top-left corner, tile objects stand on their bottom-left corner; both
    // turn about that corner (clockwise, y down).
    double dx = w / 2;
    // With y down, a tile object's centre lies above its corner: 32 x 32 at (0, 64) has its centre
    // at (16, 48).
    double dy = object.contains("gid") ? -h / 2 : h / 2;
    double r = NumberOf(object, "rotation") * 3.14159265358979323846 / 180.0;
    // Turns the step from corner to centre. A 40 x 20 rectangle at (100, 50) turned by 90 degrees
    // has dx 20 and dy 10, so its centre is (100 - 10, 50 + 20) = (90, 70).
    x += dx * std::cos(r) - dy * std::sin(r);
    y += dx * std::sin(r) + dy * std::cos(r);
}

nlohmann::json ConvertObject(const nlohmann::json& raw, const MapFrame& frame, double offsetX, double offsetY,
                             const LayerDefaults& defaults) {
    nlohmann::json checked = raw;
    DropBadObjectKeys(checked, JsonReader(frame.file, Label(raw)));
    MergedObject merged = MergeTemplate(checked, frame.file);
    const nlohmann::json& object = merged.object;
    // Taken again after the merge, so messages can show a name that comes from the template.
    const std::string label = Label(object);
    nlohmann::json desc = nlohmann::json::object();
    if (auto id = object.find("id"); id != object.end()) desc["id"] = *id;
    // Without a name of its own the object keeps its template's.
    std::string name = TextOf(object, "name");
    if (!name.empty()) desc["name"] = name;

    double cx = 0;
    double cy = 0;
    ObjectCentre(object, cx, cy);
    Vec2 position = frame.ToWorld(cx + offsetX, cy + offsetY);
    desc["position"] = {position.x, position.y};
    // Tiled turns clockwise and the world's y axis points up, so the sign changes: 90 becomes -90.
    if (double rotation = NumberOf(object, "rotation"); rotation != 0) desc["rotation"] = -rotation;

    // Layer defaults are written first, so that properties of the object or its template replace
    // them below.
    if (!defaults.tag.is_null()) desc["tag"] = defaults.tag;
    if (!defaults.layer.is_null()) desc["layer"] = defaults.layer;
    for (const char* key : {"tag", "layer", "active"}) {
        if (const Property* p = Find(merged.properties, key)) desc[key] = p->value;
    }

    ComponentAssembler components(frame.file, label);
    std::string cls = ClassOf(object);
    // A class that names a component type may start from a template: the "prefab" property gives the
    // object its look and parts, the class its typed fields in the editor.
    if (const Property* prefab = Find(merged.properties, "prefab")) {
        std::string path = prefab->value.is_string() ? prefab->value.get<std::string>() : std::string();
        if (cls.empty() || !TypeRegistry::Instance().Find(cls)) {
            ReportLoadProblem(frame.file, label, "property 'prefab' needs a component type as the class");
        } else if (!IsTemplate(path)) {
            ReportLoadProblem(frame.file, label, "property 'prefab': missing template \"" + path + "\"");
        } else {
            desc["template"] = path;
            // Lets Has and bare field names take in components that only the template supplies.
            components.SetTemplateTypes(TemplateComponentTypes(path));
        }
    }
    if (!cls.empty()) {
        // A component type is looked for first, so a name that is both a type and a template path
        // counts as the type.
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
    // Comes after the class and template types are set, because bare field names are matched
    // against them.
    components.Apply(merged.properties, {"tag", "layer", "active", "prefab"});

    double w = NumberOf(object, "width");
    double h = NumberOf(object, "height");
    bool sized = w > 0 && h > 0 && !FlagOf(object, "point");
    // Asked after Apply, so a BoxCollider added through "components" is found and a size given as
    // a property is kept.
    if (sized && components.Has("BoxCollider") && !components.HasField("BoxCollider", "size")) {
        // From pixels to world units: 64 x 48 pixels with 32-pixel tiles gives 2 x 1.5.
        components.SetField("BoxCollider", "size", {w / frame.tileWidth, h / frame.tileHeight});
    }
    nlohmann::json list = components.Components();
    if (!list.empty()) desc["components"] = std::move(list);
    return desc;
}

}  // namespace engine::tiled
