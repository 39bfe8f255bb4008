#pragma once
// Collects the log lines written while it is alive, for tests that check what was logged and when.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace embers::test {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    // Lines whose text contains the fragment.
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

}  // namespace embers::test
