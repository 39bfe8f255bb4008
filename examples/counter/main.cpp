// The counter demo: `counter` opens a window with the number and its buttons; `counter --headless
// --script FILE` clicks them from a script, as the game's own runs do.

#include "engine/application/application.hpp"
#include "examples/counter/counter_types.hpp"

int main(int argc, char** argv) {
    engine::GameDefinition demo{"counter", "1.0", COUNTER_CONTENT_DIR, &counter::RegisterCounterTypes,
                                {},        {}};
    return engine::RunApplication(argc, argv, demo);
}
