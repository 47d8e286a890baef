/*
 * Maps tray clicks to window actions, and decides whether minimising hides the window.
 */
#include "core/app/tray_rules.h"

namespace bremora {

TrayAction trayActionFor(TrayClick click) {
    switch (click) {
        case TrayClick::Left:
        case TrayClick::LeftDouble:
            return TrayAction::ShowNormalAndFront;
        case TrayClick::Right:
            return TrayAction::BringToFront;
        case TrayClick::Other:
            // Other clicks leave the switch and end in Nothing.
            break;
    }
    return TrayAction::Nothing;
}

bool hideWhenMinimised(bool trayAvailable) {
    return trayAvailable;
}

}  // namespace bremora
