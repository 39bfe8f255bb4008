#pragma once
// Named layers (collision layers for physics, and a grouping for drawing). A layer's number is its index
// in the list; a collision mask has bit (1 << number) set for each layer it contains.

#include <string>
#include <string_view>
#include <vector>

namespace engine::layers {

// Replaces the list (at most 32 names): the application sets the project's ("layers" in
// "project.json"). Until then the only layer is "Default".
void SetNames(std::vector<std::string> names);
const std::vector<std::string>& Names();
// The layer's number, or -1 for an unknown name.
int FromName(std::string_view name);
std::string Name(int layer);
// Bit mask of the named layers; unknown names are ignored.
unsigned Mask(std::initializer_list<std::string_view> names);

}  // namespace engine::layers
