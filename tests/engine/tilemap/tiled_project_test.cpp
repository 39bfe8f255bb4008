/*
 * Checks the two files that describe the engine's types to the Tiled editor: a JSON project with
 * property classes and an XML list of object types. The first test registers types in this
 * process, generates both texts in memory and searches them for exact pieces. The second has the
 * game's binary write the files and compares them byte for byte with the committed ones, which
 * takes two environment variables and a shell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/tilemap/tiled_project.hpp"
#include "tests/engine/tilemap/arena_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Binary mode keeps line endings as they are, so the comparison is exact. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result points into the project passed in, so that must outlive it. A name that is not
// declared gives null.
const nlohmann::json* PropertyType(const nlohmann::json& project, const std::string& name) {
    for (const auto& t : project["propertyTypes"]) {
        if (t["name"] == name) return &t;
    }
    return nullptr;
}

// Cuts out one type's text, up to the next type or the end of the file, so a property of another
// type cannot satisfy a search. The quotes around the name keep "Probe" from matching "TileProbe".
// An unknown type gives an empty string.
std::string ObjectType(const std::string& xml, const std::string& name) {
    auto start = xml.find("<objecttype name=\"" + name + "\"");
    if (start == std::string::npos) return {};
    auto end = xml.find("<objecttype ", start + 1);
    return xml.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Probe's Slots(3) has to yield steps[0] to steps[2] and no more. XML forbids a double hyphen
// inside a comment, so the "--" in the hint for reach is expected as "- -".
TEST(TiledProject, DeclaresEveryComponentWithItsTypedFieldsAndDefaults) {
    RegisterTilemapTestTypes();
    auto files = engine::MakeTiledProject("types.xml");
    auto project = nlohmann::json::parse(files.project);
    EXPECT_EQ(project["objectTypesFile"], "types.xml");

    std::string probe = ObjectType(files.objectTypes, "Probe");
    ASSERT_FALSE(probe.empty()) << files.objectTypes;
    for (const char* line : {R"(<property name="target" type="object" default="0"/>)",
                             R"(<property name="sound" type="string" default=""/>)",
                             R"(<property name="tint" type="color" default="#ffffffff"/>)",
                             R"(<property name="steps[0]" type="int" default="0"/>)",
                             R"(<property name="steps[2]" type="int" default="0"/>)",
                             R"(<property name="offset" type="class" propertytype="Vec2"/>)",
                             R"(<property name="cues[0]" type="class" propertytype="Cue"/>)"}) {
        EXPECT_NE(probe.find(line), std::string::npos) << line << "\n" << probe;
    }
    EXPECT_EQ(probe.find("steps[3]"), std::string::npos) << "as many list entries as the field's slots";
    // Notes for the designer, as comments before the property they belong to.
    EXPECT_NE(probe.find("  <!-- [可调参数] -->\n  <!-- reach: how far it looks - - in tiles (0 to 10) -->\n"
                         R"(  <property name="reach" type="float" default="2"/>)"),
              std::string::npos)
        << probe;
    std::string body = ObjectType(files.objectTypes, "Rigidbody2D");
    EXPECT_NE(body.find(R"(<property name="bodyType" type="string" default="Dynamic"/>)"), std::string::npos)
        << body;
    EXPECT_NE(body.find(R"(<property name="gravityScale" type="float" default="1"/>)"), std::string::npos)
        << body;
    std::string tilemap = ObjectType(files.objectTypes, "Tilemap");
    ASSERT_FALSE(tilemap.empty());
    EXPECT_EQ(tilemap.find("\"tiles\""), std::string::npos) << "painted, not typed in";

    const nlohmann::json* cue = PropertyType(project, "Cue");
    ASSERT_NE(cue, nullptr) << files.project;
    EXPECT_EQ((*cue)["type"], "class");
    // The whole array is compared, so an additional, missing or reordered member fails too. The
    // clip is a "file" because the codec of ClipPath says so, although it is stored as a string.
    EXPECT_EQ((*cue)["members"],
              (nlohmann::json::array({{{"name", "who"}, {"type", "object"}, {"value", 0}},
                                      {{"name", "clip"}, {"type", "file"}, {"value", ""}},
                                      {{"name", "volume"}, {"type", "float"}, {"value", 1.0}}})));
    ASSERT_NE(PropertyType(project, "Vec2"), nullptr);
    EXPECT_EQ((*PropertyType(project, "Vec2"))["members"].size(), 2u);
    // A set drops duplicates, so it is as large as the list only if no id repeats.
    std::set<int> ids;
    for (const auto& t : project["propertyTypes"])
        ids.insert(t["id"].get<int>());
    EXPECT_EQ(ids.size(), project["propertyTypes"].size()) << "ids are unique";
}

// The game registers more types as it grows: the committed project must be rewritten with them.
TEST(TiledProject, TheCommittedProjectIsWhatTheGameWrites) {
    const char* binary = std::getenv("EMBERS_BINARY");
    const char* content = std::getenv("EMBERS_CONTENT_DIR");
    // Must stop the test here, since a null pointer may not be turned into a string below.
    ASSERT_TRUE(binary && content) << "EMBERS_BINARY and EMBERS_CONTENT_DIR must be set";
    TempDir out;
    // The game runs as its own process, so test types such as Probe, registered in this one,
    // cannot get into the files.
    std::string command = std::string("'") + binary + "' --write-tiled-project '" +
                          (out.Path() / "embers.tiled-project").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string advice = "rewrite it: embers --write-tiled-project content/embers.tiled-project";
    std::filesystem::path committed(content);
    for (const char* file : {"embers.tiled-project", "embers-objecttypes.xml"}) {
        std::string expected = ReadFile(out.Path() / file);
        // Without this, two unreadable files would both read as empty and compare as equal.
        ASSERT_FALSE(expected.empty()) << file;
        // Comparing inside EXPECT_TRUE keeps the failure message to the advice, where EXPECT_EQ
        // would print both files.
        EXPECT_TRUE(ReadFile(committed / file) == expected)
            << "content/" << file << " is out of date; " << advice;
    }
}

}  // namespace
}  // namespace embers::test
