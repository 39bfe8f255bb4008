#include "engine/application/application.hpp"
#include "game/game_types.hpp"

int main(int argc, char** argv) {
    engine::GameDefinition game{"embers", EMBERS_VERSION, EMBERS_DEFAULT_CONTENT_DIR,
                                &embers::RegisterGameTypes};
    return engine::RunApplication(argc, argv, game);
}
