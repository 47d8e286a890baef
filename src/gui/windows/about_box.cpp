/*
 * A frameless, non-modal About box that closes on any key, on a press anywhere on the box, on a
 * release on its frame, or on OK, and deletes itself when closed. Every child widget is filtered
 * by the box, so key presses reach eventFilter before any control handles them. On show it sizes
 * itself to its contents, centres on the primary screen and gives the focus to OK.
 */
#include "gui/windows/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

#include "core/app/about_texts.h"
#include "gui/widgets/app_icon.h"

namespace bremora::gui {

namespace {
QLabel* addLabel(QWidget* parent, QLayout* layout, const char* name, const QString& text,
                 int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so no label text is ever read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}
}  // namespace

QString AboutBox::versionText() {
    // QStringLiteral needs a literal, so BREMORA_VERSION must be defined as a string literal when
    // building.
    return QStringLiteral("Version ") + QStringLiteral(BREMORA_VERSION);
}
QString AboutBox::productName() {
    return QStringLiteral("Bremora");
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName("frmSplash");
    setModal(false);
    // Closing deletes the box, so each showing needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    frame->installEventFilter(this);
    outer->addWidget(frame);

    auto* row = new QHBoxLayout(frame);
    auto* logo = new QLabel(frame);
    logo->setObjectName("imgLogo");
    logo->setAccessibleName(QStringLiteral("Bremora logo"));
    logo->setPixmap(logoPixmap(96));
    row->addWidget(logo, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    row->addLayout(texts);
    addLabel(frame, texts, "lblCompanyProduct", QStringLiteral("UI-View/UI-View32"), 12);
    addLabel(frame, texts, "lblProductName", productName(), 28);
    addLabel(frame, texts, "lblPlatform",
             QString::fromStdString(platformText(QSysInfo::kernelType().toStdString(),
                                                 QGuiApplication::platformName().toStdString())),
             14);
    addLabel(frame, texts, "lblVersion", versionText(), 12);
    texts->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), frame);
    ok->setObjectName("Command1");
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    texts->addWidget(ok, 0, Qt::AlignRight);

    // Keys reach the box before any of its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // A key press on any filtered widget closes the box and is consumed, so no control sees it.
    if (event->type() == QEvent::KeyPress) {
        close();
        return true;
    }
    // Only the frame, found by its object name, closes on a mouse release; releases elsewhere go
    // on to their widget.
    if (watched->objectName() == QLatin1String("Frame1") &&
        event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    // The base handling runs first, then a press on the box itself closes it.
    QDialog::mousePressEvent(event);
    close();
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Resized after the base show, so the layout gives its final size before the box is centred.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The centre of the available area minus the box's own centre puts the box's middle there;
        // with no primary screen it stays where it is.
        move(screen->availableGeometry().center() - rect().center());
    }
    // Takes the focus, so that Escape (any key) closes it at once.
    activateWindow();
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("Command1")))
        ok->setFocus();
}

}  // namespace bremora::gui
