#pragma once
// The save file: all progress that outlives a run, in "<data folder>/testsave.json".

#include <optional>
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "game/achievements/save_record.hpp"

namespace embers {

class PlayerState;
class AchievementAppModel;

class LoadSystem : public engine::Behaviour {
public:
    // The first LoadSystem that wakes keeps the class-wide instance (absent again once its object is
    // destroyed); a later one removes its object.
    static engine::Ref<LoadSystem> instance;

    static std::string SavePath();

    // Writes the backpack, the event counts, the unlocked achievements and the scene.
    static void Save(const PlayerState& player, const AchievementAppModel& achievements);
    // Writes only the event counts and achievements; the backpack and the scene are written empty.
    static void SaveAchievement(const PlayerState& player, const AchievementAppModel& achievements);
    // The record in the file, or nothing. A file that cannot be read as a save is logged, moved aside
    // to "testsave.json.bad" (the boot writes a fresh save at once and would destroy it) and treated as
    // no save.
    static std::optional<PlayStateToSave> Load();

protected:
    void Awake() override;

private:
    static void Write(const PlayStateToSave& record);
};

}  // namespace embers
