#include "fuzz/readers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/animation/animator.hpp"
#include "engine/application/application.hpp"
#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/clip_format.hpp"
#include "engine/core/log.hpp"
#include "engine/input/bindings_file.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/tilemap/tiled_importer.hpp"
#include "engine/time/time.hpp"
#include "game/achievements/save_record.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/game_types.hpp"

namespace embers::fuzz {
namespace {

namespace fs = std::filesystem;

// The private content root and data folder of this process.
struct Folders {
    std::unique_ptr<engine::storage::TemporaryFolder> content;
    std::unique_ptr<engine::storage::TemporaryFolder> data;
};
Folders& Private() {
    static Folders folders;
    return folders;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Hard links of every file of `from` (copies where links cannot be made): a reader must find the
// shipped content the fuzzed file names, and the game refuses links that leave its content root.
void Mirror(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        std::error_code ec;
        fs::create_hard_link(entry.path(), target, ec);
        if (ec) fs::copy_file(entry.path(), target);
    }
}

// Writes a fuzzed file into the private content root as a new file (never through a link to a shipped
// one) and drops what the cache holds for it.
void WriteContent(const std::string& resourcePath, const std::string& file, std::string_view bytes) {
    fs::path path = Private().content->Path() / file;
    std::error_code ec;
    fs::remove(path, ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    engine::resources::Forget(resourcePath);
}

// A fresh game state for each input: what one input left must not change how the next reads.
void ResetGame() {
    GameRootArchitecture::ResetInstanceForTesting();
    engine::Time::SetTimeScale(1.0f);
}

engine::AppOptions Headless() {
    engine::AppOptions options;
    options.headless = true;
    return options;
}

// Builds the scene as the level check does: load it, run two frames.
void RunScene(const std::string& name) {
    ResetGame();
    {
        engine::World world;
        engine::application::AttachModules(world, Headless());
        if (world.Scenes().LoadSceneNow(name)) {
            world.Step(1.0f / 120.0f);
            world.Step(1.0f / 120.0f);
        }
        engine::application::DetachModules(world);
    }
    ResetGame();
}

std::optional<nlohmann::json> Parse(std::string_view bytes) {
    std::string fault;
    return engine::ParseJsonText(bytes, fault);
}

void ReadSave(std::string_view bytes) {
    std::string fault;
    auto record = FromJsonText(std::string(bytes), "testsave.json", fault);
    if (!record) return;
    // Whatever was read is what the next save writes; it must read back as the same record.
    std::string written = ToJsonText(*record);
    std::string again;
    auto reread = FromJsonText(written, "testsave.json", again);
    if (!reread || ToJsonText(*reread) != written)
        Fail("a save written from a read save reads back differently");
}

// Which kind of file an input is meant to be, from its text alone: the readers parse it themselves, and
// parsing it once more here would double the cost of a run.
bool Mentions(std::string_view bytes, std::string_view word) {
    return bytes.find(word) != std::string_view::npos;
}

// A scene, or a template (placed once by a scene of its own).
void ReadScene(std::string_view bytes) {
    if (Mentions(bytes, "\"template\"") && !Mentions(bytes, "\"objects\"")) {
        WriteContent("Prefabs/FuzzTemplate", "Prefabs/FuzzTemplate.json", bytes);
        WriteContent("Scenes/FuzzScene", "Scenes/FuzzScene.json",
                     R"({"kind": "scene", "objects": [{"id": 1, "template": "Prefabs/FuzzTemplate"}]})");
    } else {
        WriteContent("Scenes/FuzzScene", "Scenes/FuzzScene.json", bytes);
    }
    RunScene("FuzzScene");
}

// The maps that use a fuzzed tileset or template, parsed as a file would be (numbers without a sign
// read as unsigned, as Tiled's always do).
const nlohmann::json& MapUsing(std::string_view what) {
    static const nlohmann::json tileset =
        nlohmann::json::parse(R"({"type": "map", "orientation": "orthogonal",
        "width": 8, "height": 2, "tilewidth": 32, "tileheight": 32,
        "tilesets": [{"firstgid": 1, "source": "../Tilesets/FuzzTileset.tsj"}],
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 8, "height": 2,
                    "data": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2147483649]}]})");
    static const nlohmann::json object = nlohmann::json::parse(R"({"type": "map", "orientation": "orthogonal",
        "width": 4, "height": 4, "tilewidth": 32, "tileheight": 32, "tilesets": [],
        "layers": [{"type": "objectgroup", "name": "Things",
                    "objects": [{"id": 1, "template": "../Templates/FuzzTemplate.tj", "x": 16, "y": 16}]}]})");
    return what == "tileset" ? tileset : object;
}

// A map, or a tileset or template (used by a small map of its own).
void ReadTiled(std::string_view bytes) {
    if (!Mentions(bytes, "\"map\"") && Mentions(bytes, "\"tileset\"")) {
        WriteContent("Tilesets/FuzzTileset.tsj", "Tilesets/FuzzTileset.tsj", bytes);
        engine::ImportTiledMapDocument(MapUsing("tileset"), "Scenes/FuzzMap.tmj");
    } else if (!Mentions(bytes, "\"map\"") && Mentions(bytes, "\"template\"")) {
        WriteContent("Templates/FuzzTemplate.tj", "Templates/FuzzTemplate.tj", bytes);
        engine::ImportTiledMapDocument(MapUsing("template"), "Scenes/FuzzMap.tmj");
    } else if (auto doc = Parse(bytes)) {
        engine::ImportTiledMapDocument(*doc, "Scenes/FuzzMap.tmj");
    }
}

void ReadScript(std::string_view bytes) {
    for (const engine::ScriptLine& line : engine::ParseScriptText(std::string(bytes), "fuzz.txt")) {
        if (line.frame < 0 || line.command.empty())
            Fail("the script parser kept a line without a frame or a command");
        engine::SplitArgs(line.args);
    }
}

// A controller, then played: every parameter set, every trigger pulled, a second of updates.
void ReadController(std::string_view bytes) {
    auto doc = Parse(bytes);
    if (!doc) return;
    auto controller = engine::AnimatorController::FromJson(*doc, "Animations/Fuzz.controller");
    if (!controller) return;
    ResetGame();
    engine::World world;
    engine::application::AttachModules(world, Headless());
    auto* animator = world.CreateObject("Animated")->AddComponent<engine::Animator>();
    animator->controller.asset = controller;
    for (int frame = 0; frame < 120; ++frame) {
        const auto& parameters = controller->Parameters();
        if (!parameters.empty()) {
            const auto& p = parameters[static_cast<size_t>(frame) % parameters.size()];
            animator->SetTrigger(p.name);
            animator->SetBool(p.name, frame % 2 == 0);
            animator->SetInteger(p.name, frame % 3 - 1);
            animator->SetFloat(p.name, static_cast<float>(frame % 5) - 2.0f);
        }
        world.Step(1.0f / 120.0f);
    }
    engine::application::DetachModules(world);
}

void ReadMixer(std::string_view bytes) {
    auto doc = Parse(bytes);
    if (!doc) return;
    auto mixer = engine::AudioMixer::FromJson(*doc, "Audio/FuzzMixer");
    if (!mixer) return;
    for (int group = 0; group < static_cast<int>(mixer->Groups().size()); ++group) {
        float gain = mixer->GroupGain(group);
        if (!(gain >= 0) || std::isinf(gain)) Fail("a mixer group's gain is not a finite factor");
    }
    for (const char* parameter : {"MusicVolume", "SoundVolume", "MasterVolume"}) {
        if (mixer->SetFloat(parameter, -6.0f) && mixer->GetFloat(parameter) != -6.0f)
            Fail("a mixer parameter does not keep the volume set");
    }
}

void ReadClip(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    std::string error;
    auto format = engine::audio::ReadClipFormat(in, bytes.size(), error);
    if (!format) return;
    double seconds = format->Seconds();
    if (!(seconds >= 0) || std::isinf(seconds) || format->frames < 0)
        Fail("a clip reads with a negative or endless length");
}

void ReadBindings(std::string_view bytes) {
    engine::input::InputBindings bindings = engine::input::BindingsFromText(bytes, "input.json");
    // The bindings read must write out as a file that reads back the same.
    auto again =
        engine::input::BindingsFromText(engine::input::BindingsToJson(bindings).dump(), "input.json");
    if (!(again == bindings)) Fail("bindings written from a read file read back differently");
}

// The readers report bad values themselves; an exception that reaches a last-resort handler is a value
// some reader took unchecked. Those handlers count what they catch, so a line that only reads like
// theirs (an object named "X: cannot be loaded: ", which the fuzzer once made) is not taken for one;
// the bindings reader logs "input: input.json: <what>", which no text from the data can begin.
bool EscapedFault(std::string_view line) {
    static uint64_t seen = 0;
    if (engine::EscapedLoadFaults() != seen) {
        seen = engine::EscapedLoadFaults();
        return true;
    }
    constexpr std::string_view bindings = "input: input.json: [json.exception.";
    return line.starts_with(bindings) && !line.substr(bindings.size()).starts_with("parse_error");
}

}  // namespace

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers{
        {"save", true, {{"save", ".json"}}, &ReadSave},
        {"scene", true, {{"Scenes", ".json"}, {"Prefabs", ".json"}}, &ReadScene},
        {"tiled",
         true,
         {{"Scenes", ".tmj"}, {"Tilesets", ".tsj"}, {"Templates", ".tj"}, {"tiled", ".tmj"}},
         &ReadTiled},
        {"script", false, {{"Recordings", ".txt"}}, &ReadScript},
        {"controller", true, {{"Animations", ".json"}}, &ReadController},
        {"mixer", true, {{"Audio", ".json"}}, &ReadMixer},
        {"clip", false, {{"Audio", ".wav"}, {"Audio", ".ogg"}}, &ReadClip},
        {"bindings", true, {{"bindings", ".json"}}, &ReadBindings},
    };
    return readers;
}

const Reader* FindReader(std::string_view name) {
    for (const Reader& reader : Readers()) {
        if (reader.name == name) return &reader;
    }
    return nullptr;
}

void Setup(const fs::path& content) {
    static bool done = false;
    if (done) return;
    done = true;
    if (!std::getenv("EMBERS_FUZZ_LOG")) engine::log::SetStderrEnabled(false);
    engine::log::AddSink([](engine::LogLevel, std::string_view line) {
        if (EscapedFault(line)) Fail("a fault escaped a reader: " + std::string(line));
    });
    Folders& folders = Private();
    folders.content = std::make_unique<engine::storage::TemporaryFolder>("embers-fuzz-content-");
    // Saves are flushed to the disk; in memory that costs nothing, and every run of a scene saves.
    std::error_code ec;
    fs::path memory = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path();
    folders.data = std::make_unique<engine::storage::TemporaryFolder>("embers-fuzz-data-", memory);
    if (folders.content->Path().empty() || folders.data->Path().empty()) Fail("no temporary folders");
    Mirror(content, folders.content->Path());
    engine::resources::SetContentRoot(folders.content->Path());
    engine::storage::SetDataFolder(folders.data->Path());
    engine::LoadProjectSettings();
    engine::application::InstallModules(Headless());
    RegisterGameTypes();
}

std::vector<fs::path> SeedFiles(const Reader& reader, const fs::path& content, const fs::path& fuzzSeeds) {
    std::vector<fs::path> files;
    for (const auto& [folder, extension] : reader.contentSeeds) {
        for (const fs::path& base : {content / folder, fuzzSeeds / folder}) {
            std::error_code ec;
            if (!fs::is_directory(base, ec)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(base)) {
                if (!entry.is_regular_file()) continue;
                const std::string name = entry.path().filename().string();
                if (!extension.empty() && !name.ends_with(extension)) continue;
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace embers::fuzz
