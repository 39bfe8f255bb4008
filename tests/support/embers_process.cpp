/*
 * Builds a shell command for the game binary, runs it to completion and returns its exit code with
 * the lines it wrote to standard error. Run assembles the usual headless arguments and hands them
 * to RunArgs, which does the quoting, redirection and reading back. The data folder belongs to the
 * object, so consecutive runs on one object share whatever was saved there.
 */
#include "tests/support/embers_process.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace embers::test {
namespace {
// Single quotes stop the shell from interpreting anything inside. A quote in the text closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int EmbersRun::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : lines)
        n += line.find(fragment) != std::string::npos;
    return n;
}

// A negative start is clamped to 0 and one past the end gives -1. To check order, pass the
// previous index plus 1.
int EmbersRun::Find(const std::string& fragment, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].find(fragment) != std::string::npos) return i;
    }
    return -1;
}

int EmbersRun::CountExact(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int EmbersRun::FindExact(const std::string& line, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
        if (lines[i] == line) return i;
    }
    return -1;
}

EmbersProcess::EmbersProcess() : binary_(Binary()) {}

EmbersProcess::EmbersProcess(std::filesystem::path binary) : binary_(std::move(binary)) {}

std::filesystem::path EmbersProcess::Binary() {
    const char* binary = std::getenv("EMBERS_BINARY");
    return binary && *binary ? binary : EMBERS_TEST_BINARY;
}

EmbersRun EmbersProcess::Run(const std::string& script, long frames,
                             const std::vector<std::string>& extra) const {
    std::vector<std::string> args{"--headless", "--data-dir", data_.Path().string(), "--frames",
                                  std::to_string(frames)};
    if (!script.empty()) {
        args.push_back("--script");
        args.push_back(work_.Write("script.txt", script).string());
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return RunArgs(args);
}

EmbersRun EmbersProcess::RunArgs(const std::vector<std::string>& args, const Environment& environment) const {
    std::string command;
    // Only the value is quoted, so the name must be a valid shell variable name.
    for (const auto& [name, value] : environment)
        command += name + "=" + Quote(value) + " ";
    command += Quote(binary_.string());
    for (const auto& arg : args)
        command += " " + Quote(arg);
    std::filesystem::path log = work_.Path() / "stderr.txt";
    command += " 2>" + Quote(log.string()) + " >/dev/null";
    EmbersRun run;
    int status = std::system(command.c_str());
    // Stays -1 when the shell could not be started or did not exit normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line))
        run.lines.push_back(line);
    return run;
}

}  // namespace embers::test
