#pragma once
// A fresh temporary folder for one test, removed afterwards; and a content root made of files the test
// writes into such a folder.

#include <filesystem>
#include <string>
#include <vector>

namespace embers::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file (creating folders) relative to the folder; returns its full path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// Points the engine's content root at a temporary folder for the test's lifetime.
class TempContent : public TempDir {
public:
    TempContent();
    ~TempContent();

private:
    std::filesystem::path previousRoot_;
};

}  // namespace embers::test

namespace embers::test {

// A content root made of layers: every file of each layer folder is linked into a temporary folder,
// later layers winning file by file (the shipped content with fixture scenes over it).
class OverlayContent : public TempDir {
public:
    explicit OverlayContent(const std::vector<std::filesystem::path>& layers);
};

// tests/fixtures/<name> in the source tree.
std::filesystem::path FixturePath(const std::string& name);

}  // namespace embers::test
