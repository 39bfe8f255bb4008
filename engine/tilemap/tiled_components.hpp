#pragma once
// Engine-internal: gathers the components of one imported object (or tile layer) from its class and its
// properties, in the scene description's form.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tilemap/tiled_properties.hpp"

namespace engine::tiled {

class ComponentAssembler {
public:
    ComponentAssembler(std::string file, std::string object)
        : file_(std::move(file)), object_(std::move(object)) {}

    // Adds an entry for a component type (once); false (reported) for an unknown type.
    bool Add(const std::string& type);
    // Bare field names belong to this component type (the object's class).
    void SetOwnType(const std::string& type) { ownType_ = type; }
    // Component types the object gets from its template, for bare field names and for Has.
    void SetTemplateTypes(std::vector<std::string> types) { templateTypes_ = std::move(types); }
    bool Has(std::string_view type) const;
    bool HasField(std::string_view type, std::string_view field) const;
    void SetField(const std::string& type, const std::string& field, nlohmann::json value);

    // Applies the properties: "components", "Type.field", "field", "field[i]". Names listed in
    // `header` are skipped (the caller handles them).
    void Apply(const std::vector<Property>& properties, std::initializer_list<std::string_view> header);

    nlohmann::json Components() const;

private:
    struct Entry {
        std::string type;
        nlohmann::json fields = nlohmann::json::object();
        std::map<std::string, std::map<int, nlohmann::json>> lists;
    };
    Entry* Find(std::string_view type);
    const Entry* Find(std::string_view type) const;
    std::string TypeForBareField(const std::string& field, const std::string& property);
    void Problem(const std::string& message) const;

    std::string file_;
    std::string object_;
    std::string ownType_;
    std::vector<std::string> templateTypes_;
    std::vector<Entry> entries_;
};

// The component types of a template's root object, following the templates it starts from.
std::vector<std::string> TemplateComponentTypes(const std::string& templatePath);

}  // namespace engine::tiled
