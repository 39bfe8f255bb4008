/*
 * Binds ExitButton so that a click pops the credits panel.
 */
#include "game/ui/staff_panel.hpp"

#include "game/ui/panel_bindings.hpp"

namespace embers {

void StaffPanel::InitEvent() {
    BindButton(*ActivePanel(), "ExitButton", [this] { Pop(); });
}

}  // namespace embers
