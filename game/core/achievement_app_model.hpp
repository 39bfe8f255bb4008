#pragma once
// The achievement bookkeeping: the achievement records by name, how often each counted event was seen,
// and the achievements unlocked so far.

#include <string>
#include <vector>

#include "engine/architecture/model.hpp"
#include "engine/architecture/ordered_map.hpp"
#include "game/core/achievement_script_object.hpp"

namespace embers {

class AchievementAppModel final : public engine::Model {
public:
    // Filled once by the achievement presenter; nothing replaces it, hence no setter.
    engine::OrderedMap<std::string, AchievementScriptObject>& GetAchievementDict() {
        return _achievementDict;
    }
    const engine::OrderedMap<std::string, AchievementScriptObject>& GetAchievementDict() const {
        return _achievementDict;
    }

    // Counted event name -> times seen, in order of first sight (the save file keeps that order).
    engine::OrderedMap<std::string, int>& GetEventFrequencyDict() { return _eventFrequencyDict; }
    const engine::OrderedMap<std::string, int>& GetEventFrequencyDict() const { return _eventFrequencyDict; }
    void SetEventFrequencyDict(engine::OrderedMap<std::string, int> frequencies) {
        _eventFrequencyDict = std::move(frequencies);
    }

    // Unlocked achievement names in unlock order, each at most once.
    std::vector<std::string>& GetAchievementList() { return _achievementList; }
    const std::vector<std::string>& GetAchievementList() const { return _achievementList; }
    void SetAchievementList(std::vector<std::string> achievements) {
        _achievementList = std::move(achievements);
    }

protected:
    // Runs once when the architecture initialises its models.
    void OnInit() override;

private:
    engine::OrderedMap<std::string, AchievementScriptObject> _achievementDict;
    engine::OrderedMap<std::string, int> _eventFrequencyDict;
    std::vector<std::string> _achievementList;
};

}  // namespace embers
