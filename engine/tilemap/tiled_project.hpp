#pragma once
// The Tiled project of the game's levels, made from the type registry: every registered component class
// becomes an object type whose properties are its fields with their types and defaults, so that the
// level designer picks classes and fields from lists instead of typing them. Two files:
//   <name>.tiled-project          folders, the object types file and the custom property types (Vec2 ...)
//   <name>-objecttypes.xml        the object types
// Fields whose editor type is empty are not shown; a list field shows as "field[0]", "field[1]", ...
// (its default entries, or as many as the field's slots). Hints, headings and ranges are written as
// comments before the properties they belong to.

#include <filesystem>
#include <string>

namespace engine {

struct TiledProjectFiles {
    std::string project;      // the .tiled-project JSON
    std::string objectTypes;  // the object types XML
};

// `objectTypesFile` is the object types file's name as the project refers to it (beside the project).
TiledProjectFiles MakeTiledProject(const std::string& objectTypesFile);
// Writes `projectFile` and the object types file beside it; false (logged) when they cannot be written.
bool WriteTiledProject(const std::filesystem::path& projectFile);
// The object types file that belongs to a project file ("embers.tiled-project" -> "embers-objecttypes.xml").
std::string ObjectTypesFileFor(const std::filesystem::path& projectFile);

}  // namespace engine
