#include "engine/architecture/architecture_base.hpp"

namespace engine {

void ArchitectureBase::Initialise() {
    Register();
    phase_ = Phase::Initialising;
    // By index: an initialisation hook may register further parts, which then initialise at once.
    for (std::size_t i = 0; i < models_.Size(); ++i) {
        models_.At(i).Init();
    }
    for (std::size_t i = 0; i < systems_.Size(); ++i) {
        systems_.At(i).Init();
    }
    phase_ = Phase::Ready;
}

}  // namespace engine
