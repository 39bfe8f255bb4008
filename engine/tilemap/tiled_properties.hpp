#pragma once
// Engine-internal: Tiled custom properties as field values.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tiled {

struct Property {
    std::string name;
    nlohmann::json value;  // already in the form a field reads
    std::string file;      // the file that holds it: paths inside class values are relative to it
};

// A class value's members as fields read them: file members become resource paths, object members
// references. `members` is EditorType::members of the field's class.
nlohmann::json ConvertClassMembers(const nlohmann::json& value, const nlohmann::json& members,
                                   const std::string& file, const std::string& object,
                                   const std::string& name);

// Reads the Tiled property list of a map, layer, object or tile (its "properties"). Values are converted
// by their type: object ids to references, file paths (relative to `file`) to resource paths without
// extension, class values to objects of their members. A property of an unknown or wrong type is
// reported and left out.
std::vector<Property> ReadProperties(const nlohmann::json& holder, const std::string& file,
                                     const std::string& object);
// Properties of `over` replace those of `base` with the same name; the others are added.
void Override(std::vector<Property>& base, const std::vector<Property>& over);
const Property* Find(const std::vector<Property>& properties, std::string_view name);

}  // namespace engine::tiled
