#pragma once
// Replacing a file of the data folder so that the game being killed, or the machine losing power, at
// any moment leaves the old text or the new one, never a part: the text goes to "<file>.tmp", is
// flushed to the disk, renamed over the file (one step), and the folder is flushed so that the rename
// itself is on the disk.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::storage {

// "<file>.tmp", where the text is written before it replaces the file.
std::filesystem::path TemporaryFor(const std::filesystem::path& file);

// False, with the reason in `error`, when the text could not be written; the file is then as it was
// and no temporary file is left.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text, std::string& error);

// Removes the temporary file of a replacement that was cut short (the game killed while writing), which
// holds a part of a text at best. True when there was one. Run once at start, before the first write.
bool RemoveStaleTemporary(const std::filesystem::path& file);

}  // namespace engine::storage
