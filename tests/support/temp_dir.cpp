#include "tests/support/temp_dir.hpp"

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/resources/resources.hpp"

namespace embers::test {

TempDir::TempDir() {
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    // Draws again while the name is taken, so an existing folder is not adopted.
    do {
        path_ = base / ("embers-test-" + std::to_string(device()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing from the destructor.
    // Symlinks are removed, not followed, so linked content survives.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return file;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TempContent::TempContent() : previousRoot_(engine::resources::ContentRoot()) {
    engine::resources::SetContentRoot(Path());
}

// Runs before the base destructor deletes the folder the root points at.
TempContent::~TempContent() {
    engine::resources::SetContentRoot(previousRoot_);
}

}  // namespace embers::test

namespace embers::test {
namespace {
// Files are hard links (copies across file systems), never symbolic links: the game refuses content
// that links outside its root. `placed` holds the files the current layer has linked so far.
void Link(const std::filesystem::path& from, const std::filesystem::path& to,
          std::set<std::filesystem::path>& placed) {
    if (std::filesystem::is_directory(from)) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            Link(entry.path(), to / entry.path().filename(), placed);
        return;
    }
    // A later layer's file hides the earlier layers' files of the same name in any format (a fixture
    // "Level1.json" hides the shipped "Level1.tmj"); files of one layer never hide each other (a font's
    // "wqy-microhei.ttc" beside its "wqy-microhei.LICENSE").
    if (std::filesystem::exists(to.parent_path())) {
        for (const auto& entry : std::filesystem::directory_iterator(to.parent_path())) {
            if (entry.path().stem() == to.stem() && !placed.count(entry.path()))
                std::filesystem::remove(entry.path());
        }
    }
    std::error_code ec;
    std::filesystem::create_hard_link(from, to, ec);
    if (ec) std::filesystem::copy_file(from, to);
    placed.insert(to);
}
}  // namespace

OverlayContent::OverlayContent(const std::vector<std::filesystem::path>& layers) {
    for (const auto& layer : layers) {
        std::set<std::filesystem::path> placed;
        for (const auto& entry : std::filesystem::directory_iterator(layer)) {
            Link(std::filesystem::absolute(entry.path()), Path() / entry.path().filename(), placed);
        }
    }
}

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(EMBERS_SOURCE_DIR) / "tests" / "fixtures" / name;
}

}  // namespace embers::test
