#pragma once
// How a window tells the user something: a message box with an OK button. Windows take
// it as a function so that tests can record the messages instead of waiting for a click.
#include <QWidget>
#include <functional>
#include <string>

namespace bremora::gui {

using ShowMessage = std::function<void(QWidget* parent, const std::string& text)>;

// A modal message box, titled with the program's name, showing the text as plain text
// (a carriage return starts a new line).
void showMessageBox(QWidget* parent, const std::string& text);

}  // namespace bremora::gui
