/*
 * Registers a sink with the engine log for the lifetime of the object and keeps a copy of every
 * line it receives.
 */
#include "tests/support/log_capture.hpp"

namespace embers::test {

LogCapture::LogCapture()
    : sinkId_(engine::log::AddSink([this](engine::LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

// The sink's lambda holds this object's address, so it must be removed before the object goes
// away.
LogCapture::~LogCapture() {
    engine::log::RemoveSink(sinkId_);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

// A line that contains the fragment twice still counts once.
int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace embers::test
