#pragma once
// The keys every dialog answers as desktop dialogs do: Enter presses the focused button,
// or else the dialog's default action; Escape cancels or closes.
#include <functional>

class QKeyEvent;
class QWidget;

namespace bremora::gui {

// True when the key was one of them and has been acted on.
bool handleDialogKeys(QWidget* window, QKeyEvent* event, const std::function<void()>& enter,
                      const std::function<void()>& escape);

// Escape anywhere in `window` closes it, as in every window but the main one.
void closeOnEscape(QWidget* window);

}  // namespace bremora::gui
