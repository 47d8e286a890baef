/*
 * Shows text to the user in message boxes: a modal box with OK, a non-modal warning, and a
 * non-modal Yes/No question. Both non-modal boxes delete themselves when closed. Every box
 * converts its text with latin1, turns carriage returns into line breaks, and displays it as plain
 * text.
 */
#include "gui/windows/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "gui/program/latin1.h"

namespace bremora::gui {

namespace {
QString shownText(const std::string& text) {
    QString shown = latin1(text);
    // Every '\r' becomes '\n', so "a\r\nb" becomes "a\n\nb", with an empty line between the two
    // parts.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
}  // namespace

void showMessageBox(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Bremora"), shownText(text),
                    QMessageBox::Ok, parent);
    // Plain text keeps text such as "<b>" literal, so Qt does not take it for rich text.
    box.setTextFormat(Qt::PlainText);
    // exec() blocks until the box is closed, and the box is destroyed when this function returns.
    box.exec();
}

void openMessageBox(QWidget* parent, const std::string& text, const QString& title) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, title, shownText(text), QMessageBox::Ok, parent);
    box->setObjectName("messageBox");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

QMessageBox* openQuestionBox(QWidget* parent, std::string_view text, std::function<void()> onYes) {
    auto* box =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Bremora"),
                        shownText(std::string(text)), QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName("questionBox");
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // The box is the connection's context, so the connection ends with the box. Only a click on
    // Yes runs `onYes`; No and Escape just close the box.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [box, onYes = std::move(onYes)](QAbstractButton* button) {
                         if (box->standardButton(button) == QMessageBox::Yes && onYes)
                             onYes();
                     });
    box->show();
    // The returned pointer is valid only until the box is closed, because the box then deletes
    // itself.
    return box;
}

}  // namespace bremora::gui
