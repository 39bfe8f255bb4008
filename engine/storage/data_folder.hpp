#pragma once
// The persistent data folder: saves, input bindings and screenshots live here. By default the user's
// data directory ("$XDG_DATA_HOME/embers", or "~/.local/share/embers"); the command line can point it
// elsewhere (tests use a temporary folder).

#include <filesystem>
#include <string>

namespace engine::storage {

void SetDataFolder(const std::filesystem::path& folder);
// The folder as text without a trailing slash; created on first use if it does not exist (a failure is
// logged once and the path is still returned, so writes fail with their own messages).
const std::string& DataFolder();

}  // namespace engine::storage
