/*
 * Sends load problems to the log and, while a report is installed, into that report.
 * ReportLoadProblem first asks the set of the outermost OncePerLoad whether the line is new, then
 * picks the installed report or the bare log. Both are reached through globals pointing into
 * objects owned by callers, so these scopes must end in the reverse order of their start.
 */
#include "engine/resources/load_report.hpp"

#include "engine/core/log.hpp"

namespace engine {
namespace {
LoadReport* g_current = nullptr;
uint64_t g_escapedFaults = 0;
std::set<std::string>* g_once = nullptr;

std::string Format(const std::string& file, const std::string& object, const std::string& message) {
    std::string line = file;
    if (!object.empty()) line += ": " + object;
    line += ": " + message;
    return line;
}
}  // namespace

void LoadReport::Problem(const std::string& file, const std::string& object, const std::string& message) {
    std::string line = Format(file, object, message);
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

OncePerLoad::OncePerLoad() : outermost_(g_once == nullptr) {
    if (outermost_) g_once = &lines_;
}
OncePerLoad::~OncePerLoad() {
    if (outermost_) g_once = nullptr;
}

void ReportLoadProblem(const std::string& file, const std::string& object, const std::string& message) {
    // A dropped repeat reaches neither the log nor the report. Without a OncePerLoad alive,
    // repeats all pass.
    if (g_once && !g_once->insert(Format(file, object, message)).second) return;
    if (g_current) {
        g_current->Problem(file, object, message);
    } else {
        log::Warning(Format(file, object, message));
    }
}

// Counted before reporting, so a fault dropped as a repeat still counts.
void ReportEscapedLoadFault(const std::string& file, const std::exception& fault) {
    ++g_escapedFaults;
    ReportLoadProblem(file, "", std::string("cannot be loaded: ") + fault.what());
}

uint64_t EscapedLoadFaults() {
    return g_escapedFaults;
}

}  // namespace engine
