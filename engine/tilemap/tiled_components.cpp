/*
 * Gathers the components of an object from its Tiled properties and writes them out as a JSON
 * list. Apply first adds the types named by the "components" property, then assigns the remaining
 * properties to a type and field, using TypeForBareField when a name has no type in front. Values
 * wait in entries_, one entry per type in the order of first mention, with indexed items kept
 * apart from plain fields. Components then joins the two and reports gaps in the lists.
 * TemplateComponentTypes separately collects the types found along a chain of templates.
 */
#include "engine/tilemap/tiled_components.hpp"

#include <algorithm>

#include "engine/resources/load_report.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::tiled {
namespace {

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    // Text of nothing but spaces and tabs gives an empty string, which the list parsing in Apply
    // skips.
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// "field[3]" -> ("field", 3); a name without a well-formed index gives -1.
std::pair<std::string, int> SplitIndex(const std::string& name) {
    if (name.empty() || name.back() != ']') return {name, -1};
    auto open = name.rfind('[');
    // Refuses empty brackets: in "a[]" the bracket opens at 1, and 1 + 2 is past the last
    // position, 2.
    if (open == std::string::npos || open + 2 > name.size() - 1) return {name, -1};
    std::string digits = name.substr(open + 1, name.size() - open - 2);
    // Six digits at most keep std::stoi within an int, so the largest index is 999999.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return {name, -1};
    return {name.substr(0, open), std::stoi(digits)};
}

}  // namespace

void ComponentAssembler::Problem(const std::string& message) const {
    ReportLoadProblem(file_, object_, message);
}

ComponentAssembler::Entry* ComponentAssembler::Find(std::string_view type) {
    for (Entry& e : entries_) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

const ComponentAssembler::Entry* ComponentAssembler::Find(std::string_view type) const {
    for (const Entry& e : entries_) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

// True means that an entry exists afterwards, whether new or old, so callers can use the result of
// Find without a null test. An unknown type is reported here and gets no entry.
bool ComponentAssembler::Add(const std::string& type) {
    if (Find(type)) return true;
    if (!TypeRegistry::Instance().Find(type)) {
        Problem("unknown component type \"" + type + "\"");
        return false;
    }
    Entry entry;
    entry.type = type;
    entries_.push_back(std::move(entry));
    return true;
}

// Counts the template's components too, whereas HasField looks only at values gathered here.
bool ComponentAssembler::Has(std::string_view type) const {
    return Find(type) ||
           std::find(templateTypes_.begin(), templateTypes_.end(), type) != templateTypes_.end();
}

bool ComponentAssembler::HasField(std::string_view type, std::string_view field) const {
    const Entry* e = Find(type);
    return e && (e->fields.contains(std::string(field)) || e->lists.contains(std::string(field)));
}

// A later value for the same field replaces the earlier one; with an unknown type the value is
// dropped after the report from Add.
void ComponentAssembler::SetField(const std::string& type, const std::string& field, nlohmann::json value) {
    if (!Add(type)) return;
    Find(type)->fields[field] = std::move(value);
}

std::string ComponentAssembler::TypeForBareField(const std::string& field, const std::string& property) {
    auto declares = [&](const std::string& type) {
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        return info && info->FindField(field);
    };
    // The order decides when several components declare the field: the object's own type, then the
    // template's types, then those added so far. A field found in both a template type and an
    // added one goes to the template type.
    if (!ownType_.empty() && declares(ownType_)) return ownType_;
    for (const std::string& t : templateTypes_) {
        if (declares(t)) return t;
    }
    for (const Entry& e : entries_) {
        if (declares(e.type)) return e.type;
    }
    if (!ownType_.empty()) return ownType_;  // the builder reports the unknown field with its type
    Problem("property '" + property + "' names no field of the object's components (write \"Type." +
            property + "\")");
    return {};
}

void ComponentAssembler::Apply(const std::vector<Property>& properties,
                               std::initializer_list<std::string_view> header) {
    // The component list first, so that bare fields can find the components it names.
    if (const Property* list = tiled::Find(properties, "components")) {
        if (!list->value.is_string()) {
            Problem("property 'components' must be a text listing component types");
        } else {
            std::string text = list->value.get<std::string>();
            size_t start = 0;
            // The last piece sets start to size + 1, which ends the loop. "A, B" gives "A" and,
            // after trimming, "B"; a trailing comma yields an empty piece that is skipped.
            while (start <= text.size()) {
                size_t end = text.find(',', start);
                if (end == std::string::npos) end = text.size();
                std::string type = Trim(std::string_view(text).substr(start, end - start));
                if (!type.empty()) Add(type);
                start = end + 1;
            }
        }
    }
    for (const Property& p : properties) {
        if (p.name == "components") continue;
        // Names in `header` are left out, so they do not become component fields.
        if (std::find(header.begin(), header.end(), p.name) != header.end()) continue;
        std::string type;
        std::string field = p.name;
        // The first dot splits the name: "Mover.points[2]" gives type "Mover" and field
        // "points[2]", which SplitIndex then turns into "points" and 2.
        auto dot = p.name.find('.');
        if (dot != std::string::npos) {
            type = p.name.substr(0, dot);
            field = p.name.substr(dot + 1);
        } else {
            type = TypeForBareField(SplitIndex(p.name).first, p.name);
            if (type.empty()) continue;
        }
        // A bare field may belong to a template's type that has no entry yet; adding it here makes
        // the lookups of Find below valid.
        if (!Add(type)) continue;
        auto [name, index] = SplitIndex(field);
        nlohmann::json value = p.value;
        // A class value is converted by the member description of the declared field. For an
        // undeclared field there is none, so the value goes on unchanged.
        if (value.is_object()) {
            const TypeInfo* info = TypeRegistry::Instance().Find(type);
            const FieldInfo* declared = info ? info->FindField(name) : nullptr;
            if (declared)
                value = ConvertClassMembers(value, declared->editor.members, p.file, object_, p.name);
        }
        if (index >= 0) {
            Find(type)->lists[name][index] = std::move(value);
        } else {
            Find(type)->fields[field] = std::move(value);
        }
    }
}

nlohmann::json ComponentAssembler::Components() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries_) {
        nlohmann::json entry = e.fields;
        // Set after the fields are copied, so a plain field called "type" cannot replace the
        // component's type.
        entry["type"] = e.type;
        for (const auto& [field, items] : e.lists) {
            nlohmann::json array = nlohmann::json::array();
            int expected = 0;
            for (const auto& [index, value] : items) {
                // Relies on the items coming in ascending order. With indices 0 and 3, the gap is
                // reported once, at 1, and nulls fill places 1 and 2 so that the last item keeps
                // its position.
                if (index != expected) {
                    Problem("property '" + e.type + "." + field + "[" + std::to_string(expected) +
                            "]' is missing: list entries count from 0 without gaps");
                    while (expected < index) {
                        array.push_back(nullptr);
                        ++expected;
                    }
                }
                array.push_back(value);
                ++expected;
            }
            // When a field was given both whole and by index, the indexed list wins.
            entry[field] = std::move(array);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

// Walks from the given template to the one it names, so the nearest types come first; a type named
// at several levels appears several times.
std::vector<std::string> TemplateComponentTypes(const std::string& templatePath) {
    std::vector<std::string> types;
    std::string path = templatePath;
    // The depth limit ends the walk when templates refer to each other in a circle.
    for (int depth = 0; depth < 16 && !path.empty(); ++depth) {
        auto asset = resources::Load<TemplateAsset>(path);
        // A template that fails to load ends the walk, and the types found so far are still
        // returned.
        if (!asset) break;
        const nlohmann::json& object = asset->Object();
        if (auto it = object.find("components"); it != object.end() && it->is_array()) {
            for (const auto& c : *it) {
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    types.push_back(c["type"].get<std::string>());
            }
        }
        auto next = object.find("template");
        path = next != object.end() && next->is_string() ? next->get<std::string>() : std::string();
    }
    return types;
}

}  // namespace engine::tiled
