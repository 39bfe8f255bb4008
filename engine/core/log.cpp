/*
 * Sends each log line to standard error, then to the open log files, then to the registered sinks,
 * before the call returns. The level functions and OpenFile's own failure message go through
 * Write, which reads the one LogState that the setters and the file and sink functions change.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/core/listener_list.hpp"

namespace engine {

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace log {
namespace {

struct LogState {
    ListenerList<LogLevel, std::string_view> sinks;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
    std::vector<std::ofstream> files;
};

// Built on the first call, so code that logs while other static objects are being constructed
// finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.stderrEnabled && level >= state.stderrLevel) {
        // The precision bounds text, which need not end in a zero byte; the level can use a plain
        // %s because ToString returns string literals.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(text.size()),
                     text.data());
    }
    for (std::ofstream& file : state.files) {
        file << '[' << ToString(level) << "] " << text << '\n';
        // Flushed line by line, so that a crash later on does not lose lines held in the stream's
        // buffer.
        file.flush();
    }
    // Sinks come last: a sink that logs enters Write again, and its line then follows this one in
    // the files.
    state.sinks.Dispatch(level, text);
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Info(std::string_view first, std::string_view second) {
    char line[1024];
    size_t a = std::min(first.size(), sizeof line);
    // The first part takes its room first: with 1000 and 100 bytes, a is 1000 and b is 24.
    size_t b = std::min(second.size(), sizeof line - a);
    std::copy_n(first.data(), a, line);
    std::copy_n(second.data(), b, line + a);
    Write(LogLevel::Info, std::string_view(line, a + b));
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

int AddSink(Sink sink) {
    return static_cast<int>(State().sinks.Add(std::move(sink)));
}

void RemoveSink(int id) {
    State().sinks.Remove(static_cast<ListenerId>(id));
}

void SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

void SetStderrLevel(LogLevel lowest) {
    State().stderrLevel = lowest;
}

bool OpenFile(const std::filesystem::path& path, bool append) {
    std::ofstream file(path, append ? std::ios::app : std::ios::trunc);
    if (!file.is_open()) {
        Error("log: cannot open log file " + path.string());
        return false;
    }
    State().files.push_back(std::move(file));
    return true;
}

void CloseFile() {
    State().files.clear();
}

}  // namespace log
}  // namespace engine
