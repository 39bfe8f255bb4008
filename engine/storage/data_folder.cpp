/*
 * Decides where the program keeps its data, and makes folders on request. The path sits in one
 * static string shared by SetDataFolder and DataFolder, worked out from the environment on first
 * use unless it was set before. TemporaryFolder is independent of it: it makes a uniquely named
 * folder and removes it with its contents on destruction.
 */
#include "engine/storage/data_folder.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::storage {
namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

std::string DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/embers";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/embers";
    return "embers-data";
}

}  // namespace

void SetDataFolder(const std::filesystem::path& folder) {
    std::string text = folder.string();
    // Stops at one character so that the root "/" survives; "/data//" becomes "/data".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    Folder() = text;
}

const std::string& DataFolder() {
    std::string& folder = Folder();
    if (folder.empty()) folder = DefaultFolder();
    return folder;
}

bool EnsureDataFolder(std::error_code& error) {
    const std::string& folder = DataFolder();
    error.clear();
    if (std::filesystem::is_directory(folder, error)) return true;
    // Creates missing parents too, and replaces any error left by the check above.
    std::filesystem::create_directories(folder, error);
    return !error;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix, const std::filesystem::path& under) {
    std::error_code ec;
    std::filesystem::path base = under.empty() ? std::filesystem::temp_directory_path(ec) : under;
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp writes the unique name over the six X in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        log::Error("storage: cannot create a temporary folder in " + base.string() + ": " +
                   std::strerror(errno));
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::storage
