#pragma once
// How a window tells the user something: a message box with an OK button. Windows take
// it as a function so that tests can record the messages instead of waiting for a click.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

class QMessageBox;

namespace bremora::gui {

using ShowMessage = std::function<void(QWidget* parent, const std::string& text)>;

// A modal message box, titled with the program's name, showing the text as plain text
// (a carriage return starts a new line).
void showMessageBox(QWidget* parent, const std::string& text);

// The same without waiting for the click: packets and timers go on while it is open. It
// deletes itself when closed.
void openMessageBox(QWidget* parent, const std::string& text,
                    const QString& title = QStringLiteral("Bremora"));

// A question with "Yes" (the default) and "No", not waited for either: `onYes` runs when
// "Yes" is pressed. It deletes itself when closed.
QMessageBox* openQuestionBox(QWidget* parent, std::string_view text, std::function<void()> onYes);

}  // namespace bremora::gui
