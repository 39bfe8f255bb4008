#include "tests/support/temp_dir.hpp"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/resources/resources.hpp"

namespace embers::test {

TempDir::TempDir() {
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("embers-test-" + std::to_string(device()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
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

std::string TempDir::Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TempContent::TempContent() : previousRoot_(engine::resources::ContentRoot()) {
    engine::resources::SetContentRoot(Path());
}

TempContent::~TempContent() { engine::resources::SetContentRoot(previousRoot_); }

}  // namespace embers::test
