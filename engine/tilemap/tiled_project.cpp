/*
 * Turns the type registry into two texts, a project in JSON and an object types XML, and writes
 * them side by side. MakeTiledProject walks the registered types once and streams a property for
 * each shown field, or for each entry of a list, into the XML, while WriteProperty hands the class
 * types it meets to a shared ProjectBuilder. The JSON is put together only after that walk, since
 * the builder's list of classes is not complete before it. Missing or mistyped defaults do not
 * stop the export: DefaultText and MemberValue replace them with zero, false or empty text.
 */
#include "engine/tilemap/tiled_project.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
namespace {

// Each character is looked at once, so the '&' of an entity just written is not escaped again, as
// it would be with one replacement pass after another.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A colour per class that stays the same from run to run.
std::string ColourFor(const std::string& name) {
    // Each byte is xored in and the product wraps at 32 bits, so the result depends on the name
    // alone. Each channel then adds seven bits of it to 0x60 and lies between 0x60 and 0xDF; an
    // empty name keeps the start value 0x811C9DC5 and gives #a57d7c.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Exactly '#', six hex digits and the terminating zero; no channel passes 0xDF, so each stays
    // at two digits.
    char buffer[8];
    // Light colours keep the labels readable on the map.
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", 0x60 + (h & 0x7F), 0x60 + ((h >> 8) & 0x7F),
                  0x60 + ((h >> 16) & 0x7F));
    return buffer;
}

// Tiled writes a property's default as text.
std::string DefaultText(const std::string& type, const nlohmann::json& value) {
    if (type == "bool") return value.is_boolean() && value.get<bool>() ? "true" : "false";
    // A fractional default is cut towards zero, so 2.7 is written as "2".
    if (type == "int") return value.is_number() ? std::to_string(value.get<long long>()) : "0";
    if (type == "float") {
        if (!value.is_number()) return "0";
        // The stream rounds to six significant digits, so a float 0.1 held as the double
        // 0.10000000149 is written as "0.1".
        std::ostringstream s;
        s << value.get<double>();
        return s.str();
    }
    if (type == "object") return "0";
    if (value.is_string()) return value.get<std::string>();
    return "";
}

// Tiled's form of a member's default value.
nlohmann::json MemberValue(const std::string& type, const nlohmann::json& value) {
    if (type == "class") return nlohmann::json::object();  // the class's own member defaults
    if (type == "object") return 0;
    if (type == "int" || type == "float") return value.is_number() ? value : nlohmann::json(0);
    if (type == "bool") return value.is_boolean() ? value : nlohmann::json(false);
    return value.is_string() ? value : nlohmann::json("");
}

// Collects each class name once, in the order first met, with its member list if a call has
// brought one. That order fixes the ids in PropertyTypes(), so the same sequence of AddClass calls
// gives the same ids.
class ProjectBuilder {
public:
    // `members` as EditorType::members, or null for a class declared by name only.
    void AddClass(const std::string& name, const nlohmann::json& members) {
        if (name.empty()) return;
        if (!classes_.contains(name)) order_.push_back(name);
        nlohmann::json& known = classes_[name];
        // The first member list wins; a class known by name only can still be filled in by a later
        // call. The reference `known` stays valid through the nested calls, because inserting into
        // a std::map moves no entries.
        if (known.is_null() && members.is_array()) {
            known = members;
            for (const auto& m : members) {
                // A class used by a member is registered by name, so that the member's
                // propertytype refers to a listed class. Its own member list stays empty until a
                // call passes one.
                if (m.contains("propertytype")) AddClass(m["propertytype"].get<std::string>(), nullptr);
            }
        }
    }

    nlohmann::json PropertyTypes() const {
        nlohmann::json types = nlohmann::json::array();
        int id = 1;
        for (const std::string& name : order_) {
            nlohmann::json members = nlohmann::json::array();
            // Vec2 and Vec3 are registered without members, so their axes are spelled out here.
            if (name == "Vec2" || name == "Vec3") {
                for (const char* axis : {"x", "y", "z"}) {
                    if (name == "Vec2" && std::string(axis) == "z") break;
                    members.push_back({{"name", axis}, {"type", "float"}, {"value", 0}});
                }
            } else if (classes_.at(name).is_array()) {
                for (const auto& m : classes_.at(name)) {
                    std::string type = m.value("type", std::string());
                    if (type.empty()) continue;
                    nlohmann::json member{
                        {"name", m["name"]}, {"type", type}, {"value", MemberValue(type, m["value"])}};
                    if (m.contains("propertytype")) member["propertytype"] = m["propertytype"];
                    members.push_back(std::move(member));
                }
            }
            types.push_back({{"id", id++}, {"members", members}, {"name", name}, {"type", "class"}});
        }
        return types;
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, nlohmann::json> classes_;
};

// XML comments may not hold "--".
std::string CommentText(std::string text) {
    // The search resumes at the replaced spot, not after it, to catch a pair formed with the next
    // dash: "a---b" first becomes "a- --b" and then "a- - -b".
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at))
        text.replace(at, 2, "- -");
    return text;
}

// Tiled 1.8 has no place for notes on a property; the object types file carries them as comments for
// the designer who reads it.
void WriteNotes(std::ostringstream& xml, const FieldInfo& field, std::string& heading) {
    // The caller keeps `heading` across the fields of one type, so a heading is written only where
    // it changes. A field with no heading resets it, and the same heading after that field is
    // written again.
    if (field.heading != heading) {
        heading = field.heading;
        if (!heading.empty()) xml << "  <!-- [" << CommentText(heading) << "] -->\n";
    }
    std::string note = field.hint;
    if (field.ranged) {
        std::ostringstream range;
        range << field.min << " to " << field.max;
        // A field speed with the hint "per second" and limits 0 and 10 gives "speed: per second (0
        // to 10)"; without the hint it gives "speed: (0 to 10)".
        note += (note.empty() ? "" : " ") + std::string("(") + range.str() + ")";
    }
    if (!note.empty()) xml << "  <!-- " << CommentText(field.name + ": " + note) << " -->\n";
}

void WriteProperty(std::ostringstream& xml, const std::string& name, const EditorType& editor,
                   const nlohmann::json& value, ProjectBuilder& classes) {
    // A class property takes its default from the class's members.
    xml << "  <property name=\"" << XmlEscape(name) << "\" type=\"" << editor.type << "\"";
    if (editor.type == "class") {
        // Registering here is what puts the class into the project file; without it the
        // propertytype below could name a class the project lacks.
        classes.AddClass(editor.className, editor.members);
        xml << " propertytype=\"" << XmlEscape(editor.className) << "\"";
    } else {
        xml << " default=\"" << XmlEscape(DefaultText(editor.type, value)) << "\"";
    }
    xml << "/>\n";
}

}  // namespace

TiledProjectFiles MakeTiledProject(const std::string& objectTypesFile) {
    ProjectBuilder classes;
    // Registered first, so these two get ids 1 and 2 and are listed even when no field uses them.
    classes.AddClass("Vec2", nullptr);
    classes.AddClass("Vec3", nullptr);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
    for (const auto& type : TypeRegistry::Instance().All()) {
        nlohmann::json defaults = type->Defaults();
        xml << " <objecttype name=\"" << XmlEscape(type->name) << "\" color=\"" << ColourFor(type->name)
            << "\"";
        std::ostringstream properties;
        std::string heading;
        for (const FieldInfo& field : type->fields) {
            if (field.editor.type.empty()) continue;
            WriteNotes(properties, field, heading);
            // Null when the type has no default for the field; DefaultText then falls back by
            // type.
            const nlohmann::json value =
                defaults.contains(field.name) ? defaults[field.name] : nlohmann::json();
            if (!field.editor.list) {
                WriteProperty(properties, field.name, field.editor, value, classes);
                continue;
            }
            EditorType element = field.editor;
            element.list = false;
            // At least one entry is written even for an empty default, so that the list can be
            // filled in. With two default entries and four slots, [0] to [3] are written and the
            // last two get a null value.
            size_t entries = std::max<size_t>(value.is_array() ? value.size() : 0, std::max(field.slots, 1));
            for (size_t i = 0; i < entries; ++i) {
                nlohmann::json entry = value.is_array() && i < value.size() ? value[i] : nlohmann::json();
                WriteProperty(properties, field.name + "[" + std::to_string(i) + "]", element, entry,
                              classes);
            }
        }
        std::string body = properties.str();
        if (body.empty()) {
            xml << "/>\n";
        } else {
            xml << ">\n" << body << " </objecttype>\n";
        }
    }
    xml << "</objecttypes>\n";

    nlohmann::ordered_json project;
    project["automappingRulesFile"] = "";
    project["commands"] = nlohmann::json::array();
    project["extensionsPath"] = "extensions";
    project["folders"] = {"."};
    project["objectTypesFile"] = objectTypesFile;
    project["propertyTypes"] = classes.PropertyTypes();
    return {project.dump(4) + "\n", xml.str()};
}

std::string ObjectTypesFileFor(const std::filesystem::path& projectFile) {
    // stem() drops only the last extension: "a.b.tiled-project" gives "a.b-objecttypes.xml".
    return projectFile.stem().string() + "-objecttypes.xml";
}

bool WriteTiledProject(const std::filesystem::path& projectFile) {
    std::string typesName = ObjectTypesFileFor(projectFile);
    TiledProjectFiles files = MakeTiledProject(typesName);
    auto write = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Closing flushes the buffered text, so the check below also catches a failure that shows
        // up only then, such as a full disk.
        out.close();
        if (!out) log::Error("tilemap: cannot write " + path.string());
        return static_cast<bool>(out);
    };
    bool ok = write(projectFile, files.project);
    // The write stands before `ok` in the condition, so the second file is tried even when the
    // first one failed.
    return write(projectFile.parent_path() / typesName, files.objectTypes) && ok;
}

}  // namespace engine
