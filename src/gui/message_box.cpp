#include "gui/message_box.h"

#include <QMessageBox>

namespace bremora::gui {

namespace {
QString shownText(const std::string& text) {
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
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
    auto* box = new QMessageBox(QMessageBox::Warning, title, shownText(text), QMessageBox::Ok,
                                parent);
    box->setObjectName("messageBox");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace bremora::gui
