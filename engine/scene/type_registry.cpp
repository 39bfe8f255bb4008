/*
 * Finds reflected types, fields and methods by linear search, and writes JSON values into objects
 * through the read functions the fields carry. One registry serves the whole process and owns its
 * types. A TypeInfo is itself a FieldSet, so a type found there can be passed straight to
 * ApplyFields.
 */
#include "engine/scene/type_registry.hpp"

#include <cassert>
#include <sstream>

namespace engine {
namespace {
// Default stream formatting keeps messages short: 10 rather than the 10.000000 of std::to_string.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

const FieldInfo* FieldSet::FindField(std::string_view name) const {
    for (const auto& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const MethodInfo* FieldSet::FindMethod(std::string_view name) const {
    for (const auto& m : methods) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Reads the values off a temporary instance that is never attached to an object. A type without a
// factory (abstract, or not default constructible) gives an empty object.
nlohmann::json TypeInfo::Defaults() const {
    nlohmann::json defaults = nlohmann::json::object();
    if (!create) return defaults;
    std::unique_ptr<Component> instance = create();
    for (const auto& f : fields)
        defaults[f.name] = f.write(instance.get());
    return defaults;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

// Matches the exact class only; a class derived from a registered one is not found through its
// base.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : types_) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) const {
    for (const auto& t : types_) {
        if (t->fullName == fullName) return t.get();
    }
    return nullptr;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Registering the same type twice (several test fixtures, or a game registering engine types
    // again) keeps the first registration.
    for (const auto& t : types_) {
        // Short names must be unique even across modules: a second type with a taken name is
        // dropped, and the caller gets the first one's info.
        if (t->type == info->type || t->name == info->name) return *t;
    }
    types_.push_back(std::move(info));
    return *types_.back();
}

void ApplyFields(const FieldSet& set, void* object, const nlohmann::json& values, const FieldContext& ctx,
                 std::initializer_list<std::string_view> ignored) {
    if (!values.is_object()) return;
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool skip = false;
        for (std::string_view key : ignored)
            skip = skip || key == it.key();
        if (skip) continue;
        // Copied afresh for each key, so that one key's path does not run into the next.
        FieldContext fieldCtx = ctx;
        // Inside a record field the path names the record too ("sounds[0].volume").
        fieldCtx.field = ctx.field.empty() ? it.key() : ctx.field + "." + it.key();
        const FieldInfo* field = set.FindField(it.key());
        if (!field) {
            fieldCtx.Problem("unknown field");
            continue;
        }
        if (!field->read(object, it.value(), fieldCtx) || !field->ranged) continue;
        // Checks the value the object now holds, read back through write. With a range of 0 to 10,
        // a 12 is reported but stays in the field.
        nlohmann::json value = field->write(object);
        if (value.is_number() && (value.get<double>() < field->min || value.get<double>() > field->max)) {
            fieldCtx.Problem(value.dump() + " is outside the editor range " + Number(field->min) + " to " +
                             Number(field->max));
        }
    }
}

}  // namespace engine
