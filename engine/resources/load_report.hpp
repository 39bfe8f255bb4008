#pragma once
// Problems found while loading a scene, template or asset: each is logged once as a warning naming the
// file and the object, and collected so the level check can report them all.

#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace engine {

class LoadReport {
public:
    // Logs "<file>: <object>: <message>" (or "<file>: <message>") as a warning and records it.
    void Problem(const std::string& file, const std::string& object, const std::string& message);
    const std::vector<std::string>& Problems() const { return problems_; }
    bool Empty() const { return problems_.empty(); }

private:
    std::vector<std::string> problems_;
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

// While one is alive (one map import, one build of a scene or template), a problem reported again in
// the same words is dropped: a template placed many times reports its fault once. Nested ones share
// the outermost's memory.
class OncePerLoad {
public:
    OncePerLoad();
    ~OncePerLoad();
    OncePerLoad(const OncePerLoad&) = delete;
    OncePerLoad& operator=(const OncePerLoad&) = delete;

private:
    std::set<std::string> lines_;
    bool outermost_;
};

// Reports a problem to the current scoped report if there is one, else only logs it.
void ReportLoadProblem(const std::string& file, const std::string& object, const std::string& message);

// A fault the readers missed: an exception out of a load, reported as "<file>: cannot be loaded: <what>".
// They are counted too, so that what drives loads to find such faults (the fuzz targets) can tell them
// from a line that only reads the same, whatever text the loaded file itself brings into its lines.
void ReportEscapedLoadFault(const std::string& file, const std::exception& fault);
uint64_t EscapedLoadFaults();

}  // namespace engine
