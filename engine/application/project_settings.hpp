#pragma once
// Project-wide settings from the content file "project.json": the first scene and the layer names.

#include <string>
#include <vector>

namespace engine {

struct ProjectSettings {
    std::string firstScene = "Start";
    std::vector<std::string> layers;
};

// Reads "project.json" under the content root and applies the layer names; defaults when it is missing
// (a bad file logs one line).
ProjectSettings LoadProjectSettings();

}  // namespace engine
