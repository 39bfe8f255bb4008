#include "engine/resources/load_report.hpp"

#include "engine/core/log.hpp"

namespace engine {
namespace {
LoadReport* g_current = nullptr;
// Lines logged outside any scoped report.
std::set<std::string>& Logged() {
    static std::set<std::string> lines;
    return lines;
}

std::string Format(const std::string& file, const std::string& object, const std::string& message) {
    std::string line = file;
    if (!object.empty()) line += ": " + object;
    line += ": " + message;
    return line;
}
}  // namespace

void LoadReport::Problem(const std::string& file, const std::string& object, const std::string& message) {
    std::string line = Format(file, object, message);
    if (!seen_.insert(line).second) return;
    log::Warning(line);
    problems_.push_back(std::move(line));
}

ScopedLoadReport::ScopedLoadReport(LoadReport& report) : previous_(g_current) {
    g_current = &report;
}
ScopedLoadReport::~ScopedLoadReport() {
    g_current = previous_;
}
LoadReport* ScopedLoadReport::Current() {
    return g_current;
}

void ReportLoadProblem(const std::string& file, const std::string& object, const std::string& message) {
    if (g_current) {
        g_current->Problem(file, object, message);
    } else {
        std::string line = Format(file, object, message);
        if (Logged().insert(line).second) log::Warning(line);
    }
}

void ForgetReportedLoadProblems() {
    Logged().clear();
}

}  // namespace engine
