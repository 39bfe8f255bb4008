#pragma once
// The persistent data folder: saves, input bindings and screenshots live here. By default the user's
// data directory ("$XDG_DATA_HOME/embers", or "~/.local/share/embers"); the command line can point it
// elsewhere, and headless runs without one get a temporary folder of their own.

#include <filesystem>
#include <string>
#include <system_error>

namespace engine::storage {

void SetDataFolder(const std::filesystem::path& folder);
// The folder as text without a trailing slash.
const std::string& DataFolder();
// Creates the folder if it does not exist (yet, or any more: a player may delete it while the game runs).
// Writers call it before every write and report a failure (the reason is in `error`) as their own.
bool EnsureDataFolder(std::error_code& error);

// A fresh, empty folder under the system's temporary directory (or under `base`), removed with its
// contents when the object goes.
class TemporaryFolder {
public:
    // `prefix` starts the folder's name ("embers-").
    explicit TemporaryFolder(const std::string& prefix, const std::filesystem::path& base = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when no folder could be made (logged).
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::storage
