/*
 * Does the text work on paths found in Tiled files: resolving them against the file that names
 * them, and cutting off extensions and folders. Only an absolute path involves the file system
 * library.
 */
#include "engine/tilemap/tiled_paths.hpp"

#include <filesystem>
#include <vector>

#include "engine/resources/resources.hpp"

namespace engine::tiled {

std::optional<std::string> Resolve(const std::string& from, const std::string& relative) {
    std::string joined;
    if (!relative.empty() && relative.front() == '/') {
        // An absolute path only works when it points into the content root.
        std::error_code ec;
        auto rel = std::filesystem::relative(relative, resources::ContentRoot(), ec);
        if (ec) return std::nullopt;
        // For a path outside the content root this begins with "..", which the loop below rejects.
        joined = rel.generic_string();
    } else {
        auto slash = from.rfind('/');
        joined = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + relative;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // Going up with no folder left would leave the content root.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // After the last part start lies beyond the end of the text, which ends the loop.
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string result;
    for (const auto& p : parts)
        result += (result.empty() ? "" : "/") + p;
    return result;
}

std::string WithoutExtension(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot in a folder name is no extension: "Maps.v1/level" stays whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string Stem(const std::string& path) {
    std::string bare = WithoutExtension(path);
    auto slash = bare.rfind('/');
    return slash == std::string::npos ? bare : bare.substr(slash + 1);
}

}  // namespace engine::tiled
