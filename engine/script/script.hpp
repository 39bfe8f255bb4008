#pragma once
// Scripted input for headless runs: a text file of lines "FRAME COMMAND ARGS" (frames count from 0;
// "#" starts a comment). A command runs just before the frame with its number. Engine modules register
// the commands they provide (move, jump, use, dash, click, slider, screenshot, quit).

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    long frame = 0;
    std::string command;
    std::string args;  // the rest of the line, trimmed
    int lineNumber = 0;
};

// Parses the file; malformed lines are logged (file and line) and skipped. Nothing if the file cannot
// be read.
std::optional<std::vector<ScriptLine>> ParseScript(const std::filesystem::path& file);
std::vector<ScriptLine> ParseScriptText(const std::string& text, const std::string& fileName);

class ScriptCommands {
public:
    using Handler = std::function<void(const std::string& args)>;
    static ScriptCommands& Instance();

    void Register(const std::string& command, Handler handler);
    void Unregister(const std::string& command);
    // Runs a line; an unknown command (one whose subsystem is not there) logs an error.
    void Run(const ScriptLine& line) const;

private:
    std::map<std::string, Handler> handlers_;
};

// Splits arguments at white space.
std::vector<std::string> SplitArgs(const std::string& args);

}  // namespace engine
