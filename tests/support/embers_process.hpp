#pragma once
// Runs the real game binary (EMBERS_BINARY) headless as a separate process, for end-to-end tests: a
// temporary data folder, a script, and the log lines it wrote.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace embers::test {

struct EmbersRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // every log line, as written to standard error
    // Lines that contain the fragment.
    int Count(const std::string& fragment) const;
    // Index of the first line containing the fragment at or after `from`, or -1.
    int Find(const std::string& fragment, int from = 0) const;
    // The same for whole lines ("[info] 触发了jump", which "触发了jumpvel0" also contains).
    int CountExact(const std::string& line) const;
    int FindExact(const std::string& line, int from = 0) const;
};

class EmbersProcess {
public:
    EmbersProcess();
    // Another program on the engine (an example), run the same way.
    explicit EmbersProcess(std::filesystem::path binary);
    const std::filesystem::path& DataDir() const { return data_.Path(); }
    const TempDir& Data() const { return data_; }

    // Runs `embers --headless --data-dir DIR --frames N --script FILE <extra>`; the script text is
    // written to a temporary file first (empty text: no script).
    EmbersRun Run(const std::string& script, long frames, const std::vector<std::string>& extra = {}) const;
    // Runs the binary with exactly these arguments, and these variables added to its environment.
    using Environment = std::vector<std::pair<std::string, std::string>>;
    EmbersRun RunArgs(const std::vector<std::string>& args, const Environment& environment = {}) const;

    static std::filesystem::path Binary();

private:
    std::filesystem::path binary_;
    TempDir data_;
    TempDir work_;
};

}  // namespace embers::test
