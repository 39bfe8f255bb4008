#pragma once
// Field reflection: each component type declares its public tuning fields once, with their defaults
// coming from its constructor, and the public operations level data may call (animation events, button
// bindings). Scenes, templates, the level check and the Tiled project file all read this one
// declaration.
//
//   class Torch : public engine::Behaviour {               // torch.hpp (engine/scene/reflection_fwd.hpp)
//   public:
//       int healthaddeachtime = 0;
//       float period = 1;
//       void Light();
//       static void Reflect(engine::TypeBuilder<Torch>& t);
//   };
//
//   void Torch::Reflect(engine::TypeBuilder<Torch>& t) {   // torch.cpp (this header)
//       t.Field("healthaddeachtime", &Torch::healthaddeachtime).Field("period", &Torch::period);
//       t.Method("Light", &Torch::Light);
//   }
//   engine::TypeRegistry::Instance().Register<Torch>("Torch");
//
// The bodies go in .cpp files so that headers need not bring the JSON library with them. Plain records
// used as field values (a list of sound entries) declare `static void Reflect(engine::TypeBuilder<
// Record>&)` the same way and are read from JSON objects by field name.
//
// Every type also has a full name, stable across builds and compilers, by which data that outlives a
// scene (a timeline's tracks) names the kind of component it drives: a module registers its types
// through Module("Engine.Animation"), which gives Animator the full name "Engine.Animation.Animator".
// Types registered without a module have their short name as their full name.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

struct FieldInfo {
    std::string name;
    EditorType editor;
    std::function<bool(void* object, const nlohmann::json& value, const FieldContext& ctx)> read;
    std::function<nlohmann::json(const void* object)> write;
    // For the designer: a note on what the field does, the heading it is grouped under, and for numbers
    // the range the editor offers (level data outside it is reported, and kept).
    std::string hint;
    std::string heading;
    bool ranged = false;
    double min = 0;
    double max = 0;
    // A list field: how many entries the editor offers to fill in (at least one).
    int slots = 1;
};

// A public operation that level data may call: without an argument, or with one integer (a damage
// value) when `invokeInt` is set.
struct MethodInfo {
    std::string name;
    std::function<void(void* object)> invoke;
    std::function<void(void* object, int value)> invokeInt;
};

class LevelCheck;

// A check of a component's level data that needs the loaded scene around it (links to other objects);
// the level check runs it (engine/scene/level_check.hpp).
using LevelDataCheck = std::function<void(const void* object, LevelCheck& check)>;

struct FieldSet {
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<LevelDataCheck> checks;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(FieldSet& set) : set_(set) {}

    // `member` may belong to T or to a base class of T.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        info.editor = FieldCodec<M>::Editor();
        info.read = [member](void* object, const nlohmann::json& value, const FieldContext& ctx) {
            return FieldCodec<M>::Read(value, Typed(object)->*member, ctx);
        };
        info.write = [member](const void* object) { return FieldCodec<M>::Write(Typed(object)->*member); };
        info.heading = heading_;
        last_ = Replace(set_.fields, std::move(info));
        return *this;
    }

    // Notes on the field declared last.
    TypeBuilder& Hint(std::string text) {
        set_.fields[last_].hint = std::move(text);
        return *this;
    }
    TypeBuilder& Range(double min, double max) {
        FieldInfo& f = set_.fields[last_];
        f.ranged = true;
        f.min = min;
        f.max = max;
        return *this;
    }
    TypeBuilder& Slots(int count) {
        set_.fields[last_].slots = count;
        return *this;
    }
    // Fields declared from here on are grouped under this heading.
    TypeBuilder& Heading(std::string text) {
        heading_ = std::move(text);
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo info{std::move(name), [method](void* object) { (Typed(object)->*method)(); }, {}};
        Replace(set_.methods, std::move(info));
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(int)) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo info{std::move(name), {}, [method](void* object, int v) { (Typed(object)->*method)(v); }};
        Replace(set_.methods, std::move(info));
        return *this;
    }

    // A check the level check runs on every component of this type once the scene is built.
    template <class C>
    TypeBuilder& Check(void (C::*check)(LevelCheck&) const) {
        static_assert(std::is_base_of_v<C, T>);
        set_.checks.push_back([check](const void* object, LevelCheck& c) { (Typed(object)->*check)(c); });
        return *this;
    }

private:
    // Components are handed over as the Component* that scenes hold, records as themselves; going
    // through Component* keeps this right when Component is not T's first base.
    static T* Typed(void* object) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(object));
        } else {
            return static_cast<T*>(object);
        }
    }
    static const T* Typed(const void* object) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<const T*>(static_cast<const Component*>(object));
        } else {
            return static_cast<const T*>(object);
        }
    }
    template <class Info>
    static size_t Replace(std::vector<Info>& list, Info info) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == info.name) {
                list[i] = std::move(info);
                return i;
            }
        }
        list.push_back(std::move(info));
        return list.size() - 1;
    }
    FieldSet& set_;
    size_t last_ = 0;
    std::string heading_;
};

template <class T>
concept Reflected = requires(TypeBuilder<T>& builder) {
    T::Reflect(builder);
};

struct TypeInfo : FieldSet {
    std::string name;
    std::string fullName;
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    std::function<std::unique_ptr<Component>()> create;
    // Default field values, from a freshly constructed instance.
    nlohmann::json Defaults() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers types whose full names are "<prefix>.<name>".
    class ModuleTypes {
    public:
        template <class T>
        const TypeInfo& Register(const std::string& name) {
            return registry_.Register<T>(name, prefix_ + "." + name);
        }

    private:
        friend class TypeRegistry;
        ModuleTypes(TypeRegistry& registry, std::string prefix)
            : registry_(registry), prefix_(std::move(prefix)) {}
        TypeRegistry& registry_;
        std::string prefix_;
    };
    ModuleTypes Module(std::string prefix) { return ModuleTypes(*this, std::move(prefix)); }

    template <class T>
    const TypeInfo& Register(std::string name, std::string fullName = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        auto info = std::make_unique<TypeInfo>();
        info->fullName = fullName.empty() ? name : std::move(fullName);
        info->name = std::move(name);
        info->type = typeid(T);
        info->isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (Reflected<T>) {
            TypeBuilder<T> builder(*info);
            T::Reflect(builder);
        }
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindByFullName(std::string_view fullName) const;
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

private:
    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Applies every key of a JSON object to the matching fields of `object`; unknown keys and bad values
// are reported through the context (one warning each). Keys listed in `ignored` are skipped.
void ApplyFields(const FieldSet& set, void* object, const nlohmann::json& values, const FieldContext& ctx,
                 std::initializer_list<std::string_view> ignored = {});

template <class R>
const FieldSet& RecordFields() {
    static const FieldSet set = [] {
        FieldSet s;
        TypeBuilder<R> builder(s);
        R::Reflect(builder);
        return s;
    }();
    return set;
}

// Plain records with a Reflect declaration are read from JSON objects.
template <class R>
requires(Reflected<R> && !std::is_base_of_v<Component, R>) struct FieldCodec<R> {
    static bool Read(const nlohmann::json& j, R& out, const FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.Problem("expected an object");
            return false;
        }
        ApplyFields(RecordFields<R>(), &out, j, ctx);
        return true;
    }
    static nlohmann::json Write(const R& value) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& f : RecordFields<R>().fields)
            j[f.name] = f.write(&value);
        return j;
    }
    static EditorType Editor() {
        EditorType t{"class", detail::DemangledName(typeid(R))};
        if constexpr (std::is_default_constructible_v<R>) {
            const R defaults{};
            t.members = nlohmann::json::array();
            for (const auto& f : RecordFields<R>().fields) {
                nlohmann::json member{
                    {"name", f.name}, {"type", f.editor.type}, {"value", f.write(&defaults)}};
                if (!f.editor.className.empty()) member["propertytype"] = f.editor.className;
                t.members.push_back(std::move(member));
            }
        }
        return t;
    }
};

}  // namespace engine
