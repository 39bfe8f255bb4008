/*
 * Turns a text of timed commands into a list ordered by frame, and runs single lines through one
 * shared table of handlers. ParseScript reads the file and hands its text to ParseScriptText,
 * which checks only the shape of a line, so an unknown command first shows up in Run. A handler
 * must therefore be registered before its line runs, not before parsing. It gets its arguments as
 * one string, which SplitArgs can cut into words.
 */
#include "engine/script/script.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine {
namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::vector<ScriptLine> ParseScriptText(const std::string& text, const std::string& fileName) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Cut before trimming, so a "#" ends the line even inside arguments: "5 jump # now"
        // becomes "5 jump".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::string line = Trim(raw);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string frameText;
        std::string command;
        words >> frameText >> command;
        char* end = nullptr;
        long frame = std::strtol(frameText.c_str(), &end, 10);
        // The number must use up its whole word: "12x" stops at the x and is rejected, as are "-1"
        // and a frame without a command.
        if (!end || *end != '\0' || frame < 0 || command.empty()) {
            log::Error("script: " + fileName + ":" + std::to_string(number) +
                       ": expected \"FRAME COMMAND ARGS\"");
            continue;
        }
        std::string rest;
        // Takes what the two word reads left over, keeping inner spaces; without arguments rest
        // stays empty.
        std::getline(words, rest);
        lines.push_back({frame, command, Trim(rest), number});
    }
    // Lines may come in any order; same-frame lines keep their order in the file.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
    return lines;
}

std::optional<std::vector<ScriptLine>> ParseScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        log::Error("script: cannot read " + file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScriptText(text.str(), file.string());
}

ScriptCommands& ScriptCommands::Instance() {
    static ScriptCommands commands;
    return commands;
}

void ScriptCommands::Register(const std::string& command, Handler handler) {
    // Registering a name again replaces its earlier handler.
    handlers_[command] = std::move(handler);
}

void ScriptCommands::Unregister(const std::string& command) {
    handlers_.erase(command);
}

void ScriptCommands::Run(const ScriptLine& line) const {
    auto it = handlers_.find(line.command);
    if (it == handlers_.end()) {
        log::Error("script: line " + std::to_string(line.lineNumber) + ": the command \"" + line.command +
                   "\" is not available");
        return;
    }
    it->second(line.args);
}

std::vector<std::string> SplitArgs(const std::string& args) {
    std::vector<std::string> out;
    std::istringstream in(args);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

}  // namespace engine
