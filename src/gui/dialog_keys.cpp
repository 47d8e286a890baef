/*
 * Handles dialog keys: Escape runs `escape`, and Return or Enter clicks the focused push button or
 * else runs `enter`; true means the key was used.
 */
#include "gui/dialog_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace bremora::gui {

bool handleDialogKeys(QWidget* window, QKeyEvent* event, const std::function<void()>& enter,
                      const std::function<void()>& escape) {
    // Any modifier other than the keypad's passes the key on, so Ctrl+Enter or Shift+Escape are
    // not taken.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
        case Qt::Key_Escape:
            escape();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* button = qobject_cast<QPushButton*>(window->focusWidget())) {
                button->click();
            } else {
                enter();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace bremora::gui
