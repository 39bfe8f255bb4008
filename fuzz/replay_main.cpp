// The fuzz targets without libFuzzer: runs every file named on the command line (and every file in the
// folders named) through the target once, as `fuzz_<reader> input...` does in a fuzzing build. Without
// arguments it runs the reader's seeds and its kept regression inputs (fuzz/regressions/<reader>): the
// suite runs every target so, under both presets.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/readers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    if (argc == 1) {
        const embers::fuzz::Reader* reader = embers::fuzz::FindReader(EMBERS_FUZZ_READER);
        const std::filesystem::path fuzz = EMBERS_FUZZ_SOURCE_DIR;
        inputs = embers::fuzz::SeedFiles(*reader, EMBERS_FUZZ_CONTENT, fuzz / "seeds");
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(fuzz / "regressions" / reader->name, ec))
            inputs.push_back(entry.path());
    }
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else {
            inputs.push_back(path);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 2;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu input(s), no fault\n", inputs.size());
    return 0;
}
