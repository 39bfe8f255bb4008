#include "game/achievements/load_system.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/durable_file.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/player_state.hpp"

namespace embers {
namespace {
// The player sees a save fault on screen; the log line beside it names the file and the fault.
void TellThePlayer(const std::string& text) {
    if (engine::World* world = engine::World::Current()) world->Service<engine::UiSystem>().ShowNotice(text);
}
constexpr const char* kNotWritten = "存档无法写入，这次的进度没有保存";
}  // namespace

engine::Ref<LoadSystem> LoadSystem::instance;

std::string LoadSystem::SavePath() {
    return engine::storage::DataFolder() + "/testsave.json";
}

void LoadSystem::Awake() {
    if (instance && instance.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance = this;
    // A run killed while saving leaves the text it was writing beside the save; the save itself is
    // whole (the old one or the new one), and the part must never be taken for it.
    if (engine::storage::RemoveStaleTemporary(SavePath()))
        engine::log::Info("save: removed " + engine::storage::TemporaryFor(SavePath()).string() +
                          ", left by a run that ended while saving");
}

void LoadSystem::Save(const PlayerState& player, const AchievementAppModel& achievements) {
    PlayStateToSave record;
    record.backpack = SerializableDictionary(player.GetBackPack());
    record.EventDict = SerializableDictionary(achievements.GetEventFrequencyDict());
    record.AchievementList = achievements.GetAchievementList();
    record.scene = player.GetScene();
    engine::log::Info("存储前检查backpack内部情况:" + std::to_string(player.GetBackPack().size()));
    Write(record);
}

void LoadSystem::SaveAchievement(const PlayerState& /*player*/, const AchievementAppModel& achievements) {
    // The backpack and scene keep their defaults, and since Write replaces the whole file, values
    // stored there by an earlier Save do not survive this call.
    PlayStateToSave record;
    record.EventDict = SerializableDictionary(achievements.GetEventFrequencyDict());
    record.AchievementList = achievements.GetAchievementList();
    Write(record);
}

void LoadSystem::Write(const PlayStateToSave& record) {
    // A crash, a kill or a full disk while writing must not cost the old save: the file is replaced in
    // one step (engine/storage/durable_file.hpp).
    const std::string path = SavePath();
    // The player may have deleted the data folder since the last save.
    if (std::error_code ec; !engine::storage::EnsureDataFolder(ec)) {
        engine::log::Error("save: cannot write " + path +
                           ": the data folder cannot be created: " + ec.message());
        TellThePlayer(kNotWritten);
        return;
    }
    std::string error;
    if (!engine::storage::ReplaceFile(path, ToJsonText(record), error)) {
        engine::log::Error("save: " + error);
        TellThePlayer(kNotWritten);
    }
}

std::optional<PlayStateToSave> LoadSystem::Load() {
    const std::string path = SavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        engine::log::Info("未找到文件");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string fault;
    if (!in.good() && !in.eof()) fault = "the file cannot be read";
    std::optional<PlayStateToSave> record;
    if (fault.empty()) record = FromJsonText(text.str(), path, fault);
    if (record) return record;

    const std::string aside = path + ".bad";
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::log::Error("save: " + path + " is not a valid save (" + fault +
                           ") and cannot be moved aside: " + ec.message());
        TellThePlayer("存档损坏，无法读取");
    } else {
        engine::log::Error("save: " + path + " is not a valid save (" + fault + "); it was moved to " +
                           aside);
        TellThePlayer("存档损坏，已另存为 " + std::filesystem::path(aside).filename().string());
    }
    return std::nullopt;
}

}  // namespace embers
