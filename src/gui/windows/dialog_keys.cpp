/*
 * Gives windows desktop dialog keys in two ways. handleDialogKeys is for a keyPressEvent override
 * to call. closeOnEscape installs an event filter that closes the window on a plain Escape.
 */
#include "gui/windows/dialog_keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace bremora::gui {

bool handleDialogKeys(QWidget* window, QKeyEvent* event, const std::function<void()>& enter,
                      const std::function<void()>& escape) {
    // Any modifier but the keypad flag declines the key, so Shift+Enter or Ctrl+Escape pass on,
    // while keypad Enter still counts.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
        case Qt::Key_Escape:
            escape();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused push button takes Enter ahead of the window's default action.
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

namespace {

// Sees the keys that the window's controls leave to the window.
class EscapeCloser : public QObject {
  public:
    // Parented to the window, so the filter is deleted along with it.
    explicit EscapeCloser(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only events sent to the window itself are checked. Keys a child control accepts never
        // reach it.
        if (watched == window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
                window_->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
};

}  // namespace

void closeOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeCloser(window));
}

}  // namespace bremora::gui
