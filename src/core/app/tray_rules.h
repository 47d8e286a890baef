#pragma once
// How the main window answers the tray icon and the minimise button.

namespace bremora {

enum class TrayClick { Left, LeftDouble, Right, Other };
enum class TrayAction { ShowNormalAndFront, BringToFront, Nothing };

TrayAction trayActionFor(TrayClick click);

// Minimising hides the window only where a tray icon can bring it back.
bool hideWhenMinimised(bool trayAvailable);

}  // namespace bremora
