#pragma once
// Problems found while loading a scene, template or asset: each is logged once as a warning naming the
// file and the object, and collected so the level check can report them all. A template instantiated
// many times, or an asset read by many objects, reports the same fault once.

#include <set>
#include <string>
#include <vector>

namespace engine {

class LoadReport {
public:
    // Logs "<file>: <object>: <message>" (or "<file>: <message>") as a warning and records it, unless
    // the same line was recorded already.
    void Problem(const std::string& file, const std::string& object, const std::string& message);
    const std::vector<std::string>& Problems() const { return problems_; }
    bool Empty() const { return problems_.empty(); }

private:
    std::vector<std::string> problems_;
    std::set<std::string> seen_;
};

// The report that loads started while it is installed add to (nested installs stack); used by the
// level check to see every problem of a whole scene, including the templates and assets it pulls in.
class ScopedLoadReport {
public:
    explicit ScopedLoadReport(LoadReport& report);
    ~ScopedLoadReport();
    ScopedLoadReport(const ScopedLoadReport&) = delete;
    ScopedLoadReport& operator=(const ScopedLoadReport&) = delete;
    static LoadReport* Current();

private:
    LoadReport* previous_;
};

// Reports a problem to the current scoped report if there is one, else only logs it (once: the same line
// again is dropped until ForgetReportedLoadProblems).
void ReportLoadProblem(const std::string& file, const std::string& object, const std::string& message);
// Called when the content is read afresh (resources::ClearCache).
void ForgetReportedLoadProblems();

}  // namespace engine
