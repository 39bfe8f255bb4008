/*
 * Turns the JSON property entries of a Tiled file into Property values. ReadProperties picks the
 * name and type out of each entry and passes it to Convert, whose result has three cases: a value,
 * a null value that still counts as set, and no result, which leaves the property out. Class
 * values pass through unchanged here; ConvertClassMembers converts them once the caller has the
 * member list of the field's class, running single members through the same Convert. Override and
 * Find work on the resulting lists by name.
 */
#include "engine/tilemap/tiled_properties.hpp"

#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/tilemap/tiled_paths.hpp"

namespace engine::tiled {
namespace {

std::optional<nlohmann::json> Convert(const nlohmann::json& entry, const std::string& type,
                                      const std::string& file, const std::string& object,
                                      const std::string& name) {
    static const nlohmann::json none;
    auto found = entry.find("value");
    // An entry without "value" reads as null, which the object, file, color and class branches
    // report and the plain types return as it is.
    const nlohmann::json& value = found != entry.end() ? *found : none;
    auto problem = [&](const std::string& message) {
        ReportLoadProblem(file, object, "property '" + name + "': " + message);
        return std::nullopt;
    };
    if (type == "object") {
        if (!value.is_number_integer()) return problem("expected an object id, got " + DescribeJson(value));
        // Id 0 gives a null value, not an empty result, so the property stays in the list and can
        // replace another one in Override. Any other id, say 12, becomes {"$ref": 12}.
        if (value.get<long>() == 0) return nlohmann::json();  // none
        return nlohmann::json{{"$ref", value}};
    }
    if (type == "file") {
        if (!value.is_string()) return problem("expected a file path, got " + DescribeJson(value));
        std::string path = value.get<std::string>();
        if (path.empty()) return nlohmann::json("");
        auto resolved = Resolve(file, path);
        if (!resolved) return problem("the file \"" + path + "\" lies outside the content folder");
        return nlohmann::json(WithoutExtension(*resolved));
    }
    if (type == "color") {
        if (!value.is_string()) return problem("expected a colour, got " + DescribeJson(value));
        if (value.get<std::string>().empty()) return std::nullopt;  // Tiled's "no colour": keep the default
        return value;
    }
    if (type == "class") {
        if (!value.is_object()) return problem("expected the members of a class, got " + DescribeJson(value));
        return value;
    }
    if (type == "string" || type == "int" || type == "float" || type == "bool" || type.empty()) return value;
    return problem("unknown property type \"" + type + "\"");
}

}  // namespace

std::vector<Property> ReadProperties(const nlohmann::json& holder, const std::string& file,
                                     const std::string& object) {
    std::vector<Property> result;
    JsonReader reader(file, object);
    const nlohmann::json* list = reader.List(holder, "properties");
    if (!list) return result;
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            ReportLoadProblem(file, object, "a property without a name");
            continue;
        }
        std::string name = entry["name"].get<std::string>();
        // A missing type counts as "string". One that is there but cannot be read drops the
        // property, so that its value is not taken for a string.
        auto type = reader.At(object + ": property '" + name + "'").String(entry, "type");
        if (!type && entry.contains("type")) continue;
        if (auto value = Convert(entry, type.value_or("string"), file, object, name))
            result.push_back({name, std::move(*value), file});
    }
    return result;
}

// Walks the declared members, not the keys of the value, so a key the class does not declare stays
// as it is.
nlohmann::json ConvertClassMembers(const nlohmann::json& value, const nlohmann::json& members,
                                   const std::string& file, const std::string& object,
                                   const std::string& name) {
    if (!value.is_object() || !members.is_array()) return value;
    nlohmann::json converted = value;
    for (const auto& member : members) {
        std::string key = member.value("name", std::string());
        std::string type = member.value("type", std::string());
        auto it = converted.find(key);
        if (it == converted.end() || (type != "file" && type != "object")) continue;
        // Rebuilt as a property entry so that Convert can take it. A fault in the member sprite of
        // the property weapon is reported under "weapon.sprite".
        nlohmann::json entry{{"type", type}, {"value", *it}};
        if (auto v = Convert(entry, type, file, object, name + "." + key)) {
            *it = std::move(*v);
        } else {
            // Removed, because the raw value could be taken for a resource path or a reference.
            // The loop runs over `members`, so erasing here upsets no iterator still in use.
            converted.erase(it);
        }
    }
    return converted;
}

void Override(std::vector<Property>& base, const std::vector<Property>& over) {
    for (const Property& p : over) {
        bool replaced = false;
        for (Property& b : base) {
            if (b.name == p.name) {
                b.value = p.value;
                replaced = true;
            }
        }
        // An added property is part of `base` from then on, so a name that occurs twice in `over`
        // is added once and its second value replaces the first.
        if (!replaced) base.push_back(p);
    }
}

// The first match wins. The pointer leads into the vector, so it must not be kept once the vector
// changes.
const Property* Find(const std::vector<Property>& properties, std::string_view name) {
    for (const Property& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace engine::tiled
