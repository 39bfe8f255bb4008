/*
 * Binds component classes to the names under which level data refers to them. The engine gets this
 * function from main as a callback. General components are listed here one by one, while
 * mechanisms and enemies are added through two functions of their own, so one call covers all
 * three groups.
 */
#include "game/game_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/achievements/achievement_manager.hpp"
#include "game/achievements/load_system.hpp"
#include "game/cutscenes/cutscene_trigger.hpp"
#include "game/cutscenes/timeline_manager.hpp"
#include "game/enemies/enemy_types.hpp"
#include "game/mechanics/display_tips.hpp"
#include "game/mechanics/exit_doorway.hpp"
#include "game/mechanics/game_speed_adjust.hpp"
#include "game/mechanics/interactable.hpp"
#include "game/mechanics/mechanism_types.hpp"
#include "game/mechanics/stick_direction_notice.hpp"
#include "game/mechanics/switch_scene.hpp"
#include "game/mechanics/tile_interact_system.hpp"
#include "game/mechanics/torch_controller.hpp"
#include "game/player/charactor.hpp"
#include "game/player/collect_able.hpp"
#include "game/player/damage_able.hpp"
#include "game/player/out_of_range_dead.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_light_adjust.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/ui/create_dialog.hpp"
#include "game/ui/dialog_function.hpp"
#include "game/ui/speed_up_ui_controller.hpp"

namespace embers {

void RegisterGameTypes() {
    // The types registered through this handle belong to the module "Embers"; the two calls at the
    // end take no handle and do their own registering.
    auto registry = engine::TypeRegistry::Instance().Module("Embers");
    // Each string is the class name without its namespace, so Tavrin::GameRoot is plain
    // "GameRoot". Scenes and templates hold these strings: renaming a class is harmless to them
    // while its string stays, but changing a string means changing the data too.
    registry.Register<Tavrin::GameRoot>("GameRoot");
    registry.Register<Tavrin::AudioManager>("AudioManager");
    registry.Register<LoadSystem>("LoadSystem");
    registry.Register<AchievementManager>("AchievementManager");
    registry.Register<SpeedUpUIController>("SpeedUpUIController");
    registry.Register<PlayerController>("PlayerController");
    // The spelling is part of the name that data must use, here as in "DamageAble" and
    // "CollectAble".
    registry.Register<Charactor>("Charactor");
    registry.Register<DamageAble>("DamageAble");
    registry.Register<OutOfRangeDead>("OutOfRangeDead");
    registry.Register<PlayerLightAdjust>("PlayerLightAdjust");
    registry.Register<CollectAble>("CollectAble");
    registry.Register<Interactable>("Interactable");
    registry.Register<TileInteractSystem>("TileInteractSystem");
    registry.Register<TorchController>("TorchController");
    registry.Register<StickDirectionNotice>("StickDirectionNotice");
    registry.Register<GameSpeedAdjust>("GameSpeedAdjust");
    registry.Register<SwitchScene>("SwitchScene");
    registry.Register<ExitDoorway>("ExitDoorway");
    registry.Register<DisplayTips>("DisplayTips");
    registry.Register<DialogFunction>("DialogFunction");
    registry.Register<CreateDialog>("CreateDialog");
    registry.Register<TimelineManager>("TimelineManager");
    registry.Register<CutsceneTrigger>("CutsceneTrigger");
    // A new mechanism or enemy type belongs in these functions rather than in the list above.
    RegisterMechanismTypes();
    RegisterEnemyTypes();
}

}  // namespace embers
