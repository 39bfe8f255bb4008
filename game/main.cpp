/*
 * Describes the game to the engine and hands over control; the engine's result becomes the exit
 * code.
 */
#include "engine/application/application.hpp"
#include "game/game_types.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/later_assets.hpp"

int main(int argc, char** argv) {
    // The values are matched by position, so their order must follow GameDefinition's members.
    engine::GameDefinition game{"embers",
                                EMBERS_VERSION,
                                EMBERS_DEFAULT_CONTENT_DIR,
                                &embers::RegisterGameTypes,
                                &Tavrin::GameRoot::SetStartLevel,
                                &embers::LoadLaterAssets};
    return engine::RunApplication(argc, argv, game);
}
