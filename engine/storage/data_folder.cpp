#include "engine/storage/data_folder.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine::storage {
namespace {

struct DataFolderState {
    std::string folder;
    bool ensured = false;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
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
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    State().folder = text;
    State().ensured = false;
}

const std::string& DataFolder() {
    DataFolderState& state = State();
    if (state.folder.empty()) state.folder = DefaultFolder();
    if (!state.ensured) {
        state.ensured = true;
        std::error_code ec;
        std::filesystem::create_directories(state.folder, ec);
        if (ec) log::Error("platform: cannot create the data folder " + state.folder + ": " + ec.message());
    }
    return state.folder;
}

}  // namespace engine::storage
