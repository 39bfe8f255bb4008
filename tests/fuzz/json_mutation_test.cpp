// The JSON-aware pass over every JSON reader: byte mutations rarely make valid JSON with one value of the
// wrong type, which is where loaders break. So every value of every seed is replaced in turn by a value
// of each other type (null, true, -1, 1e300, "", [], {}), and removed, and each document is run through
// its reader (the fuzz targets' entries: a scene is loaded and runs two frames). A reader that crashes,
// throws past its handlers or trips a sanitizer fails the test.
//
// Objects alike in what the reader sees of them (map objects of one class with the same fields, in one
// map or across the maps) are changed only the first time they are met, and of the cells of a tile
// layer only the first two and the last (CollectValues).
// EMBERS_MUTATION_LOG=1 prints each document before it is read, to find the one that failed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "fuzz/readers.hpp"

namespace embers::test {
namespace {

using Json = nlohmann::ordered_json;

// A seed, or one share of a big one: its values are split among `shares` tests that run side by side.
struct Seed {
    const fuzz::Reader* reader;
    std::filesystem::path file;
    size_t share = 0;
    size_t shares = 1;
};

void PrintTo(const Seed& seed, std::ostream* out) {
    *out << seed.reader->name << " " << seed.file.filename().string() << " " << seed.share + 1 << "/"
         << seed.shares;
}

// A share per 40 KB of a seed: a whole level map is thousands of documents, each as big as the map.
constexpr std::uintmax_t kShareBytes = 40 * 1024;

std::vector<Seed> JsonSeeds() {
    std::vector<Seed> seeds;
    for (const fuzz::Reader& reader : fuzz::Readers()) {
        if (!reader.json) continue;
        for (const auto& file :
             fuzz::SeedFiles(reader, EMBERS_TEST_CONTENT, EMBERS_SOURCE_DIR "/fuzz/seeds")) {
            const size_t shares = static_cast<size_t>(1 + std::filesystem::file_size(file) / kShareBytes);
            for (size_t share = 0; share < shares; ++share)
                seeds.push_back({&reader, file, share, shares});
        }
    }
    return seeds;
}

bool IsPlain(const Json& value) {
    return !value.is_array() && !value.is_object();
}

// What the reader sees of an object to choose its code: its keys and the kinds of their values, what it
// is ("type", "class", "kind", "template") and, for a custom property, its name. Map objects alike in
// these are read by the same code; the cells of one tile layer are alike from one entry to the next.
std::string Skeleton(const Json& value) {
    if (value.is_object()) {
        std::string out = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            out += key + ":";
            const bool names = key == "type" || key == "class" || key == "kind" || key == "template" ||
                               (key == "name" && value.contains("value"));
            out += names && it.value().is_string() ? it.value().get<std::string>() : Skeleton(it.value());
            out += ",";
        }
        return out + "}";
    }
    if (value.is_array()) {
        if (std::all_of(value.begin(), value.end(), IsPlain))
            return value.empty() ? "[]" : "[" + std::string(value.front().type_name()) + "...]";
        std::string out = "[";
        for (const Json& entry : value)
            out += Skeleton(entry) + ",";
        return out + "]";
    }
    return value.type_name();
}

// Every value of the document worth changing on its own, as JSON pointers (the document itself first).
// An object of a skeleton already met (in this document or an earlier seed of the reader, whose
// skeletons `met` holds) is left out: it is read by the same code as the first one. Of a long list of
// plain values, the first two entries and the last are changed.
void CollectValues(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out,
                   std::set<std::string>& met) {
    out.push_back(at);
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.value().is_object() && !met.insert(Skeleton(it.value())).second) continue;
            CollectValues(it.value(), at / it.key(), out, met);
        }
    } else if (value.is_array()) {
        bool alike = value.size() > 8 && std::all_of(value.begin(), value.end(), IsPlain);
        for (size_t i = 0; i < value.size(); ++i) {
            if (alike && i >= 2 && i + 1 < value.size()) continue;
            if (value[i].is_object() && !met.insert(Skeleton(value[i])).second) continue;
            CollectValues(value[i], at / i, out, met);
        }
    }
}

Json ReadSeed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Json::parse(in);
}

// The values of a seed to change: the skeletons of the reader's earlier seeds (in their sorted order)
// count as met, so that every process running a share of the pass chooses the same values.
std::vector<Json::json_pointer> ValuesToChange(const Seed& seed, const Json& document) {
    std::set<std::string> met;
    std::vector<Json::json_pointer> ignored;
    for (const auto& earlier :
         fuzz::SeedFiles(*seed.reader, EMBERS_TEST_CONTENT, EMBERS_SOURCE_DIR "/fuzz/seeds")) {
        if (earlier == seed.file) break;
        CollectValues(ReadSeed(earlier), Json::json_pointer(), ignored, met);
    }
    std::vector<Json::json_pointer> values;
    CollectValues(document, Json::json_pointer(), values, met);
    return values;
}

const std::vector<Json>& Replacements() {
    static const std::vector<Json> values{nullptr, true, -1, 1e300, "", Json::array(), Json::object()};
    return values;
}

bool SameType(const Json& a, const Json& b) {
    return a.type() == b.type() || (a.is_number() && b.is_number());
}

void Remove(Json& document, const Json::json_pointer& at) {
    Json& parent = document[at.parent_pointer()];
    if (parent.is_object()) {
        parent.erase(at.back());
    } else {
        parent.erase(static_cast<size_t>(std::stoul(at.back())));
    }
}

class JsonMutation : public ::testing::TestWithParam<Seed> {};

TEST_P(JsonMutation, EveryValueOfAnotherTypeOrRemovedIsReadWithoutAFault) {
    const Seed& seed = GetParam();
    fuzz::Setup(EMBERS_TEST_CONTENT);
    const Json original = ReadSeed(seed.file);
    const std::vector<Json::json_pointer> values = ValuesToChange(seed, original);
    const bool logEach = std::getenv("EMBERS_MUTATION_LOG") != nullptr;
    int documents = 0;
    auto read = [&](const Json& document, const std::string& what) {
        std::string text = document.dump();
        if (logEach) std::fprintf(stderr, "mutation: %s\n%s\n", what.c_str(), text.c_str());
        seed.reader->read(text);
        ++documents;
    };
    // Replaced in place and put back: a copy of a whole map per document costs more than reading it.
    Json document = original;
    for (size_t i = seed.share; i < values.size(); i += seed.shares) {
        const Json::json_pointer& at = values[i];
        const Json value = original[at];
        for (const Json& replacement : Replacements()) {
            if (SameType(value, replacement)) continue;
            document[at] = replacement;
            read(document, at.to_string() + " = " + replacement.dump());
        }
        document[at] = value;
        if (!at.empty()) {
            Json changed = original;
            Remove(changed, at);
            read(changed, at.to_string() + " removed");
        }
    }
    // Nothing to assert beyond having read them: a fault aborts the run with its report.
    EXPECT_GE(documents, static_cast<int>(values.size() / seed.shares));
    RecordProperty("documents", documents);
}

INSTANTIATE_TEST_SUITE_P(Seeds, JsonMutation, ::testing::ValuesIn(JsonSeeds()),
                         [](const ::testing::TestParamInfo<Seed>& info) {
                             std::string name =
                                 std::string(info.param.reader->name) + "_" + info.param.file.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             if (info.param.shares > 1)
                                 name += "_share" + std::to_string(info.param.share + 1);
                             return name + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace embers::test
