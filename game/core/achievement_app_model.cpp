/*
 * Empties the three achievement containers when the model is initialised, so bookkeeping starts
 * from nothing.
 */
#include "game/core/achievement_app_model.hpp"

namespace embers {

void AchievementAppModel::OnInit() {
    _achievementDict.clear();
    _eventFrequencyDict.clear();
    _achievementList.clear();
}

}  // namespace embers
