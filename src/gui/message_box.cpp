/*
 * Shows program text in Qt message boxes, with carriage returns turned into newlines and
 * plain-text rendering forced: one function blocks in a modal box, the other opens a warning that
 * does not block.
 */
#include "gui/message_box.h"

#include <QMessageBox>

#include "gui/latin1.h"

namespace bremora::gui {

namespace {
QString shownText(const std::string& text) {
    QString shown = latin1(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
}  // namespace

void showMessageBox(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Bremora"), shownText(text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void openMessageBox(QWidget* parent, const std::string& text, const QString& title) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, title, shownText(text), QMessageBox::Ok, parent);
    box->setObjectName("messageBox");
    box->setTextFormat(Qt::PlainText);
    // The heap box is deleted when the user closes it; nothing else keeps the pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace bremora::gui
