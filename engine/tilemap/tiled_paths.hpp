#pragma once
// Engine-internal: paths inside Tiled files, which are relative to the file that holds them, as
// resource paths under the content root.

#include <optional>
#include <string>

namespace engine::tiled {

// The resource path of `relative` as written in the file at resource path `from`
// ("Scenes/Level1.tmj" and "../Tiles/a.png" give "Tiles/a.png"); nothing when it leaves the content root.
std::optional<std::string> Resolve(const std::string& from, const std::string& relative);
std::string WithoutExtension(const std::string& path);
// The file name without folder and extension.
std::string Stem(const std::string& path);

}  // namespace engine::tiled
