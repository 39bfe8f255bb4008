/*
 * Supplies input bindings from a JSON file and falls back to the defaults when that fails.
 * LoadOrCreateBindings clears a leftover temporary, writes the defaults if there is no file, and
 * otherwise hands the whole text to BindingsFromText, which parses it and turns a fault into one
 * warning.
 */
#include "engine/input/bindings_file.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/durable_file.hpp"

namespace engine::input {
namespace {

// Replaced in one step, so that a run killed meanwhile never leaves half a file for the next to read.
void WriteDefaults(const std::filesystem::path& file, const InputBindings& defaults) {
    // Taking an error code keeps create_directories from throwing; the outcome that gets reported
    // is that of the write below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!storage::ReplaceFile(file, BindingsToJson(defaults).dump(2) + "\n", error))
        log::Warning("input: cannot write the default bindings: " + error);
}

}  // namespace

std::filesystem::path BindingsFilePath() {
    return std::filesystem::path(storage::DataFolder()) / "input.json";
}

InputBindings LoadOrCreateBindings(const std::filesystem::path& file) {
    InputBindings defaults = DefaultBindings();
    std::error_code ec;
    storage::RemoveStaleTemporary(file);
    if (!std::filesystem::exists(file, ec)) {
        WriteDefaults(file, defaults);
        return defaults;
    }
    std::ifstream in(file);
    // On some platforms a directory opens as a stream without complaint, so it is tested for
    // separately.
    if (!in.is_open() || std::filesystem::is_directory(file, ec)) {
        log::Warning("input: " + file.string() + ": cannot be read; using the default bindings");
        return defaults;
    }
    std::stringstream text;
    text << in.rdbuf();
    return BindingsFromText(text.str(), file.string());
}

InputBindings BindingsFromText(std::string_view text, const std::string& file) {
    std::string fault;
    if (auto document = ParseJsonText(text, fault)) {
        try {
            return ParseBindings(*document);
        } catch (const BindingsError& e) {
            fault = e.what();
        } catch (const nlohmann::json::exception& e) {
            fault = e.what();
        }
    }
    // ParseBindings fills an object of its own, so a fault halfway through the file discards the
    // entries already read instead of mixing them with the defaults.
    log::Warning("input: " + file + ": " + fault + "; using the default bindings");
    return DefaultBindings();
}

}  // namespace engine::input
