// One fuzz target: the reader named by EMBERS_FUZZ_READER, fed by libFuzzer (or, in builds without it, by
// replay_main.cpp). The content it mirrors is the source tree's, or $EMBERS_CONTENT_DIR.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "fuzz/readers.hpp"

namespace {

std::filesystem::path Content() {
    const char* content = std::getenv("EMBERS_CONTENT_DIR");
    return content && *content ? content : EMBERS_FUZZ_CONTENT;
}

const embers::fuzz::Reader& TheReader() {
    static const embers::fuzz::Reader* reader = [] {
        embers::fuzz::Setup(Content());
        const embers::fuzz::Reader* found = embers::fuzz::FindReader(EMBERS_FUZZ_READER);
        if (!found) std::abort();
        return found;
    }();
    return *reader;
}

}  // namespace

// libFuzzer calls this before it reads its corpus: an empty corpus folder (the first folder named on
// the command line) is seeded with the reader's seeds, so that the seed list lives in one place.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const embers::fuzz::Reader& reader = TheReader();
    for (int i = 1; i < *argc; ++i) {
        std::string_view arg = (*argv)[i];
        if (arg.starts_with("-")) continue;
        std::filesystem::path corpus(arg);
        std::error_code ec;
        if (!std::filesystem::is_directory(corpus, ec) || !std::filesystem::is_empty(corpus, ec)) break;
        int n = 0;
        for (const auto& seed : embers::fuzz::SeedFiles(reader, Content(), EMBERS_FUZZ_SOURCE_DIR "/seeds")) {
            std::filesystem::copy_file(
                seed, corpus / ("seed-" + std::to_string(n++) + "-" + seed.filename().string()), ec);
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheReader().read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
