#pragma once
// Every reader of data the game takes from files, each behind one entry that takes the bytes of a file:
// the fuzz targets feed them mutated bytes, the JSON mutation test mutated documents, and the replay
// runs the kept regression inputs through them. A reader that finds a fault in its own results (a save
// it wrote that it cannot read back, say) aborts, so that a fuzzer stops on it like on a crash.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace embers::fuzz {

struct Reader {
    const char* name;  // "save", "scene", ...; the fuzz target is fuzz_<name>
    bool json;         // its input is JSON text
    // Where its seeds are: folders (with the file extensions taken) under content/ or under fuzz/seeds.
    std::vector<std::pair<std::string, std::string>> contentSeeds;
    void (*read)(std::string_view bytes);
};

const std::vector<Reader>& Readers();
// nullptr for an unknown name.
const Reader* FindReader(std::string_view name);

// Once per process before the first read: the engine and game types, a private content root that
// mirrors `content` (the readers write the files they fuzz there), a private data folder, the log kept
// off standard error (unless EMBERS_FUZZ_LOG is set), and a log sink that aborts on a fault that escaped
// a reader (an exception only a last-resort handler caught).
void Setup(const std::filesystem::path& content);

// The seed files of a reader, sorted: from the content root and from `fuzzSeeds` (fuzz/seeds).
std::vector<std::filesystem::path> SeedFiles(const Reader& reader, const std::filesystem::path& content,
                                             const std::filesystem::path& fuzzSeeds);

}  // namespace embers::fuzz
