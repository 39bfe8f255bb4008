// Every test executable starts with the variables the tests and the engine read: where the game binary
// and the content are, and a silent sound driver. CTest cannot pass several variables through
// GoogleTest's discovery, so the executables set them themselves (a value already set wins).

#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        ::setenv("EMBERS_BINARY", EMBERS_TEST_BINARY, 0);
        ::setenv("EMBERS_CONTENT_DIR", EMBERS_TEST_CONTENT, 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
const TestEnvironment environment;
}  // namespace
