/*
 * Reads the project file over a set of defaults, so a key that is absent keeps its default.
 * Besides returning the settings, it changes the global layer names.
 */
#include "engine/application/project_settings.hpp"

#include "engine/resources/resources.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

ProjectSettings LoadProjectSettings() {
    ProjectSettings settings;
    // Looking first lets a project without the file return its defaults without attempting a load.
    if (!resources::Locate("project", {".json"})) return settings;
    auto doc = resources::LoadJson("project", "project");
    if (!doc) return settings;
    FieldContext ctx{"project.json", "", "", nullptr};
    if (auto it = doc->find("firstScene"); it != doc->end()) {
        ctx.field = "firstScene";
        FieldCodec<std::string>::Read(*it, settings.firstScene, ctx);
    }
    if (auto it = doc->find("layers"); it != doc->end()) {
        ctx.field = "layers";
        // The names are applied only after a successful read, so a malformed list leaves the
        // current ones in place.
        if (FieldCodec<std::vector<std::string>>::Read(*it, settings.layers, ctx))
            layers::SetNames(settings.layers);
    }
    return settings;
}

}  // namespace engine
