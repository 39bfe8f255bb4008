#pragma once
// The player's bindings file: "input.json" in the data folder (engine/storage/data_folder.hpp).

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/input/input_bindings.hpp"

namespace engine::input {

std::filesystem::path BindingsFilePath();

// The bindings the file gives. When there is no file, the defaults are written there for the player to
// edit. A file that cannot be read or understood logs one line naming it and the fault, is left as it
// is, and the defaults apply.
InputBindings LoadOrCreateBindings(const std::filesystem::path& file);
// The bindings a file's text gives, or the defaults after one line naming `file` and the fault. Never
// throws.
InputBindings BindingsFromText(std::string_view text, const std::string& file);

}  // namespace engine::input
