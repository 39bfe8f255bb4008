#pragma once
// Log lines at three levels. Lines go to standard error as "[info] text", "[warning] text" or
// "[error] text" (all of them unless a higher level is set), every line to each open log file, and to
// every registered sink (tests capture lines through a sink).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

namespace log {

void Info(std::string_view text);
// A line of two parts ("collided with " and a name), joined without making a string: for lines logged
// during play. A line longer than 1 KiB is cut there.
void Info(std::string_view first, std::string_view second);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveSink. Sinks are called in the order they were added; one added while a line is
// written hears the lines after it, one removed meanwhile hears no more (ListenerList's rules).
int AddSink(Sink sink);
void RemoveSink(int id);

// Standard error is on by default; tests that capture lines may turn it off to keep output short.
void SetStderrEnabled(bool enabled);
// Lines below this level stay off standard error (a windowed game keeps the terminal quiet).
void SetStderrLevel(LogLevel lowest);
// Writes every later line to the file too, appended or from an empty file; several files may be open.
// Returns false (and logs an error) when it cannot be opened.
bool OpenFile(const std::filesystem::path& path, bool append = true);
// Closes every open log file.
void CloseFile();

}  // namespace log
}  // namespace engine
