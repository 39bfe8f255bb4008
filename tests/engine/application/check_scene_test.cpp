/*
 * Runs the built game as a child process with `--check-scene` and judges it by exit status and
 * printed text: 0 for a scene without problems, 1 for one with problems. Most tests write small
 * content trees into a temporary folder, or lay one broken file over the shipped content, and pass
 * that root to `CheckScene`, which goes through a shell and collects the output. `EMBERS_BINARY`
 * must name the game for that helper to run anything. The last test uses `EmbersProcess` instead,
 * because it has to set the child's environment.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/resources.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// The status stays -1 when there was no normal exit: no binary named, no pipe opened, or the child
// ended by a signal. That never equals the 0 or 1 the tests expect. The output holds both standard
// output and standard error.
struct Outcome {
    int status = -1;
    std::string output;
};

Outcome CheckScene(const std::string& scene, const std::string& contentRoot = {}) {
    const char* binary = std::getenv("EMBERS_BINARY");
    Outcome outcome;
    if (!binary) return outcome;
    // The single quotes keep a path with spaces together as one argument.
    std::string command = std::string("'") + binary + "' --check-scene '" + scene + "'";
    // An empty root leaves the option out, so the game falls back on its own choice of content.
    if (!contentRoot.empty()) command += " --content '" + contentRoot + "'";
    // `popen` reads standard output only, so messages on standard error have to be merged into it.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer;
    size_t n;
    // Reads to the end before `pclose`, so the child cannot get stuck on a full pipe. Appending by
    // length handles the short last block, as the buffer is not null-terminated.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.output.append(buffer.data(), n);
    int raw = pclose(pipe);
    // `pclose` returns a wait status and not the exit code itself, so the code has to be
    // extracted. If the shell cannot find the binary, the result is 127.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

// Gives scene names without folder or extension, the form `--check-scene` takes. The list is empty
// when the variable is unset or the Scenes folder cannot be opened, which `ec` turns into an empty
// loop instead of an exception.
std::vector<std::string> ShippedScenes() {
    const char* content = std::getenv("EMBERS_CONTENT_DIR");
    std::vector<std::string> names;
    if (!content) return names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(content) / "Scenes", ec)) {
        auto ext = entry.path().extension();
        if (ext == ".json" || ext == ".tmj") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, and `unique` drops only neighbouring duplicates, so the sort
    // must come first. A scene present as both A.json and A.tmj is then checked once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(CheckScene, EveryShippedSceneLoadsWithoutProblems) {
    ASSERT_TRUE(std::getenv("EMBERS_BINARY")) << "EMBERS_BINARY must name the built game";
    auto scenes = ShippedScenes();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(scenes.empty()) << "no scenes under content/Scenes";
    for (const std::string& scene : scenes) {
        Outcome o = CheckScene(scene);
        EXPECT_EQ(o.status, 0) << scene << ":\n" << o.output;
    }
}

TEST(CheckScene, ReportsEveryProblemWithFileAndObjectAndFails) {
    TempDir content;
    // One fault per object, each of a different kind: a missing template, an unknown field, a bad
    // enum value and a tile without its sprite. Finding all four shows that the check goes on
    // after the first problem.
    content.Write("Scenes/Broken.json", R"({"kind": "scene", "objects": [
        {"id": 1, "name": "ghost", "template": "Prefabs/Nowhere"},
        {"id": 2, "name": "crate", "components": [{"type": "BoxCollider", "sise": [1, 1]}]},
        {"id": 3, "name": "body", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]},
        {"id": 4, "name": "floor", "components": [{"type": "Tilemap", "tiles": {"palette": [
            {"kind": "tile", "name": "lost", "sprite": "Tiles/lost"}], "width": 1, "height": 1, "cells": [1]}}]}]})");
    // A map takes the other scene format, so its objects are checked separately. Its messages name
    // the file with its extension, unlike those for Broken.
    content.Write("Scenes/Map.tmj", R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1,
        "tilewidth": 32, "tileheight": 32, "tilesets": [], "layers": [{"type": "objectgroup", "name": "Things",
        "objects": [{"id": 9, "name": "stranger", "type": "Nobody", "x": 0, "y": 0}]}]})");

    Outcome broken = CheckScene("Broken", content.Path().string());
    EXPECT_EQ(broken.status, 1) << broken.output;
    // These are beginnings of lines. The one for bodyType stops at "expected", so the wording that
    // follows can change without breaking the test.
    for (const char* expected :
         {"Scenes/Broken: object 'ghost' (id 1): missing template \"Prefabs/Nowhere\"",
          "Scenes/Broken: object 'crate' BoxCollider: field 'sise': unknown field",
          "Scenes/Broken: object 'body' Rigidbody2D: field 'bodyType': expected",
          "Scenes/Broken: object 'floor' Tilemap: field 'tiles': tile 'lost': missing sprite"}) {
        EXPECT_NE(broken.output.find(expected), std::string::npos) << expected << "\n" << broken.output;
    }
    Outcome map = CheckScene("Map", content.Path().string());
    EXPECT_EQ(map.status, 1);
    EXPECT_NE(map.output.find("Scenes/Map.tmj: object 'stranger' (id 9): unknown class \"Nobody\""),
              std::string::npos)
        << map.output;
    // A scene that does not exist also exits with 1, so only the message tells it from a faulty
    // one.
    Outcome missing = CheckScene("Nothing", content.Path().string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no such scene"), std::string::npos) << missing.output;
}

TEST(CheckScene, ChecksTheTimelinesOfAScenesPlayersAndManagersAndWhatTheyName) {
    TempDir content;
    // Every name used here exists in the scenes written below, so this timeline must pass.
    content.Write("Timelines/Show.json", R"({"kind": "timeline", "tracks": [
        {"name": "Main Camera", "kind": "camera", "clips": [{"start": 0, "duration": 1, "shot": "ShotA"}]},
        {"name": "Banner", "kind": "activation", "binding": "Banner", "clips": [{"start": 0, "duration": 1}]}]})");
    // Three faults: a shot and a binding that the scene lacks, and a track kind that is wrong in
    // any scene.
    content.Write("Timelines/Broken.json", R"({"kind": "timeline", "tracks": [
        {"name": "Main Camera", "kind": "camera", "clips": [{"start": 0, "duration": 1, "shot": "ShotZ"}]},
        {"name": "Banner", "kind": "activation", "binding": "Flag", "clips": [{"start": 0, "duration": 1}]},
        {"name": "Noise", "kind": "sound", "clips": []}]})");
    // The timeline held by a player placed in the level, by a cut-scene manager that adds its player at
    // start, and by both at once (reported once, by the player).
    struct Case {
        const char* scene;
        const char* components;
        // The object and component that the report must blame, empty where no problem is expected.
        const char* holder;
        int status;
    };
    const Case cases[] = {
        {"GoodPlayer", R"({"type": "TimelinePlayer", "playOnAwake": false, "asset": "Timelines/Show"})", "",
         0},
        {"GoodManager", R"({"type": "TimelineManager", "asset": "Timelines/Show"})", "", 0},
        {"BadPlayer", R"({"type": "TimelinePlayer", "playOnAwake": false, "asset": "Timelines/Broken"})",
         "object 'Director' TimelinePlayer", 1},
        {"BadManager", R"({"type": "TimelineManager", "asset": "Timelines/Broken"})",
         "object 'Director' TimelineManager", 1},
        {"BadBoth", R"({"type": "TimelinePlayer", "playOnAwake": false, "asset": "Timelines/Broken"},
            {"type": "TimelineManager", "asset": "Timelines/Broken"})",
         "object 'Director' TimelinePlayer", 1},
    };
    for (const Case& c : cases) {
        // The scenes differ only in the components of Director. Banner is inactive, yet the good
        // timeline that binds to it must pass, so inactive objects count as found.
        content.Write("Scenes/" + std::string(c.scene) + ".json", R"({"kind": "scene", "objects": [
            {"name": "ShotA", "components": [{"type": "CameraShot"}]},
            {"name": "Banner", "active": false},
            {"name": "Director", "components": [)" + std::string(c.components) +
                                                                      "]}]}");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Outcome o = CheckScene(c.scene, content.Path().string());
        EXPECT_EQ(o.status, c.status) << o.output;
        if (c.status == 0) continue;
        // This fault lies in the timeline file itself, so it is looked for without the holder in
        // front.
        EXPECT_NE(o.output.find("Timelines/Broken: track 'Noise': unknown kind \"sound\""), std::string::npos)
            << o.output;
        for (const char* expected :
             {": Timelines/Broken: track 'Main Camera': no shot named \"ShotZ\" in the scene",
              ": Timelines/Broken: track 'Banner': the stored binding \"Flag\" names no object"}) {
            std::string line = std::string(c.holder) + expected;
            size_t at = o.output.find(line);
            EXPECT_NE(at, std::string::npos) << line << "\n" << o.output;
            // Searches on from the end of the first hit, and without the holder, so a repeat under
            // the manager counts as well as one under the player. BadBoth depends on this.
            EXPECT_EQ(o.output.find(expected, at + line.size()), std::string::npos)
                << "reported twice: " << expected << "\n"
                << o.output;
        }
        EXPECT_NE(o.output.find("Scenes/" + std::string(c.scene)), std::string::npos) << o.output;
    }
}

// A WAV file whose header reads (so the scene loads) but whose samples are in a format no decoder knows.
std::string UndecodableWav() {
    // Writes the low byte first, as WAV requires: `le(22050, 4)`, which is 0x5622, gives the bytes
    // 22 56 00 00.
    auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    // Format tag, channels, sample rate, bytes per second, block size and bits per sample. Apart
    // from the tag the values agree with each other: 22050 samples of 2 bytes make 44100 bytes per
    // second. The fields add up to the 16 bytes declared below.
    std::string fmt = le(0x1234, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
    std::string data(200, '\x11');
    // The declared 200 must match the length of `data`. The body comes to 236 bytes (8 + 4 + 16 +
    // 4 + 4 + 200), which is the size the RIFF header needs, as it counts what follows the size
    // field.
    std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(200, 4) + data;
    return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

// What a scene loads only once it plays is checked too: each case breaks one such file of the shipped
// content, and the check of the scene that uses it fails naming the file.
TEST(CheckScene, WhatTheSceneLoadsLaterIsCheckedInFull) {
    struct Case {
        const char* what;
        const char* scene;
        const char* file;  // replaced in a copy of the shipped content
        std::string text;
        const char* reported;
    };
    // The achievement record is readable and only names a picture that does not exist, so the
    // report must name that picture and not the record.
    const Case cases[] = {
        {"a picture of the start panel", "Start", "Sprites/UI/title_flame.png", "not a picture",
         "title_flame.png"},
        {"a tile picture", "Level1", "Tiles/ground_fill.png", "not a picture", "ground_fill.png"},
        {"the font", "Start", "Fonts/wqy-microhei.ttc", "not a font", "Fonts/wqy-microhei"},
        {"a sound", "Start", "Audio/Sounds/walk.wav", UndecodableWav(), "walk.wav"},
        {"an achievement record", "Start", "Achievement/01_first_health_add.json",
         R"({"kind": "achievement", "archieveName": "FirstHealthAdd", "archieveImage": "Sprites/Achievement/none",
             "archieveDescription": "x"})",
         "Sprites/Achievement/none"},
        {"a panel of a level", "Level1", "Prefabs/UI/Panel/DeathPanel.json", "{", "DeathPanel"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a file broken by one case cannot make the next one fail.
        TempDir broken;
        broken.Write(c.file, c.text);
        // The broken file is laid over the shipped content, so everything else the scene needs is
        // still there and the failure comes from that file.
        OverlayContent content({EMBERS_TEST_CONTENT, broken.Path()});
        Outcome o = CheckScene(c.scene, content.Path().string());
        EXPECT_EQ(o.status, 1) << c.what << ":\n" << o.output;
        EXPECT_NE(o.output.find(c.reported), std::string::npos) << c.what << ":\n" << o.output;
    }
}

TEST(CheckScene, LeavesNoTemporaryDataFolderBehind) {
    TempDir temporary;
    EmbersProcess game;
    // `RunArgs` can point TMPDIR at an empty folder for the child alone, so anything left behind
    // there comes from this run.
    EmbersRun run = game.RunArgs({"--check-scene", "Start"}, {{"TMPDIR", temporary.Path().string()}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("save: cannot"), 0) << "the check's boot saved into its own folder";
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "the check's data folder is gone";
}

}  // namespace
}  // namespace embers::test
