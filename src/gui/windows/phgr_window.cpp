/*
 * Builds the PHGR form at fixed twip positions: five line edits, an editable direction combo box,
 * a read-only result box and the buttons, all scaled later by makeScalable. entries() gathers the
 * fields as single-byte strings. Calculate passes them to calculatePhgr, and Save Settings passes
 * them with `editor_` to savePhgrSettings. Both show the beacon text and report any refusal
 * through `showMessage_`. The comment field is normalised when it loses focus and again before
 * each calculation or save. The window deletes itself when closed.
 */
#include "gui/windows/phgr_window.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/scaled_layout.h"
#include "gui/windows/dialog_keys.h"

namespace bremora::gui {

namespace {

QLabel* addLabel(QWidget* parent, const char* text, QRect placeTwips) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setTextFormat(Qt::PlainText);
    // The rectangle is given in twips and converted by twipRect.
    label->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    return label;
}

}  // namespace

PhgrWindow::PhgrWindow(SettingsEditor& editor, ShowMessage showMessage, bool fromSetup, Saved saved,
                       QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      editor_(editor),
      showMessage_(std::move(showMessage)),
      saved_(std::move(saved)),
      fromSetup_(fromSetup) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("Calculate PHGR"));
    // The window deletes itself when closed, so no pointer to it may be used after close.
    setAttribute(Qt::WA_DeleteOnClose);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exitAction = file->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName("menuFileExit");
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    statusBar()->setObjectName("StatusBar1");
    // The labels have the room that "MS Sans Serif" needed: wider faces are narrowed.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setStretch(QFont::SemiCondensed);
    setFont(font);

    client_ = new QWidget(this);
    // This twip size becomes the reference size that makeScalable scales from.
    client_->resize(px(5550), px(4095));
    setCentralWidget(client_);

    // A default-constructed PhgrEntries supplies the starting text of every field.
    const PhgrEntries initial;
    power_ = addEntry("Text1", 120, 615, "Radio TX Power", "Watts", initial.power.c_str(), true);
    gain_ = addEntry("Text3", 480, 615, "Antenna Gain", "dB", initial.gain.c_str(), true);
    perHour_ =
        addEntry("Text6", 840, 615, "Beacons TX Per Hour", "", initial.perHour.c_str(), true);
    // The comment row is wider and left-aligned; the other rows are centred.
    comment_ = addEntry("Text5", 1200, 2535, "Comment", "", initial.comment.c_str(), false);
    height_ = addEntry("Text2", 1560, 615, "Height Above Local Terrain", "Feet (not ASL)",
                       initial.height.c_str(), true);
    // The filter lets eventFilter see the comment box lose focus.
    comment_->installEventFilter(this);

    direction_ = new QComboBox(client_);
    direction_->setObjectName("Combo1");
    // The box is editable, so the direction can be any typed text, not only the nine listed items;
    // entries() reads currentText.
    direction_->setEditable(true);
    direction_->addItems({"Omni", "N", "NE", "E", "SE", "S", "SW", "W", "NW"});
    direction_->setCurrentText(latin1(initial.direction));
    direction_->setGeometry(twipRect(2160, 1920, 855, 315));
    addLabel(client_, "Antenna Direction", QRect(120, 1920, 2000, 285))->setBuddy(direction_);
    direction_->setAccessibleName(QStringLiteral("Antenna Direction"));

    auto* panel = new QFrame(client_);
    panel->setObjectName("Frame1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(twipRect(120, 2520, 5175, 855));
    QLabel* resultLabel = addLabel(panel, "Beacon text to use", QRect(120, 60, 2535, 255));
    result_ = new QLineEdit(panel);
    resultLabel->setBuddy(result_);
    result_->setObjectName("Text4");
    result_->setReadOnly(true);
    result_->setGeometry(twipRect(120, 360, 4935, 285));
    QPalette palette = result_->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, QColor(64, 64, 64));
    result_->setPalette(palette);
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);

    auto addButton = [&](const char* name, const char* text, QRect placeTwips) {
        auto* button = new QPushButton(QString::fromLatin1(text), client_);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(
            twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
        return button;
    };
    save_ = addButton("Command3", "Save Settings", QRect(120, 3600, 1335, 375));
    // The button shows only when the window is opened from Setup. saveSettingsClick itself stays
    // public and callable.
    save_->setVisible(fromSetup);
    connect(save_, &QPushButton::clicked, this, &PhgrWindow::saveSettingsClick);
    connect(addButton("Command1", "Calculate", QRect(3000, 3600, 1215, 375)), &QPushButton::clicked,
            this, &PhgrWindow::calculateClick);
    connect(addButton("Command2", "Close", QRect(4320, 3600, 1095, 375)), &QPushButton::clicked,
            this, &QWidget::close);
    makeScalable(client_, client_->size());
}

void PhgrWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that handleDialogKeys does not handle go on to QMainWindow.
    if (!handleDialogKeys(
            this, event, [this] { calculateClick(); }, [this] { close(); }))
        QMainWindow::keyPressEvent(event);
}

QLineEdit* PhgrWindow::addEntry(const char* name, int topTwips, int widthTwips, const char* label,
                                const char* unit, const char* initial, bool centred) {
    auto* edit = new QLineEdit(QString::fromLatin1(initial), client_);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(twipRect(2160, topTwips, widthTwips, 285));
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    // The label names the field for screen readers too.
    addLabel(client_, label, QRect(120, topTwips, 2000, 285))->setBuddy(edit);
    // An empty unit gets no label at all.
    if (*unit != '\0')
        addLabel(client_, unit, QRect(2880, topTwips, 2535, 285));
    return edit;
}

PhgrEntries PhgrWindow::entries() const {
    PhgrEntries entries;
    // The field texts are converted back to single-byte strings before they reach the calculator.
    entries.power = singleByte(power_->text());
    entries.gain = singleByte(gain_->text());
    entries.perHour = singleByte(perHour_->text());
    entries.comment = singleByte(comment_->text());
    entries.height = singleByte(height_->text());
    entries.direction = singleByte(direction_->currentText());
    return entries;
}

bool PhgrWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comment_ && event->type() == QEvent::FocusOut)
        commentLeft();
    // The focus event is not consumed, so the comment box still handles it normally.
    return QMainWindow::eventFilter(watched, event);
}

void PhgrWindow::commentLeft() {
    const std::string comment = singleByte(comment_->text());
    // Written back, it would lose what was typed; the calculation refuses it by name.
    if (!holdsNotLatin1(comment))
        comment_->setText(latin1(phgrCommentLostFocus(comment)));
}

void PhgrWindow::calculateClick() {
    // A click leaves the comment box first; a key press on the button would not.
    commentLeft();
    const PhgrResult result = calculatePhgr(entries());
    // The beacon text is shown even when the calculation is refused.
    result_->setText(latin1(result.beaconText));
    if (!result.refusal.empty()) {
        showMessage_(this, result.refusal);
        return;
    }
    // The success message appears only when the window was not opened from Setup.
    if (!fromSetup_)
        showMessage_(this, std::string(kPhgrCalculatedMessage));
}

void PhgrWindow::saveSettingsClick() {
    commentLeft();
    const PhgrResult result = savePhgrSettings(entries(), editor_);
    result_->setText(latin1(result.beaconText));
    if (!result.refusal.empty()) {
        showMessage_(this, result.refusal);
        return;
    }
    // `saved_` receives the per-hour text as it stands in the box now, after commentLeft, together
    // with the saved beacon text.
    saved_(entries().perHour, result.beaconText);
    // Closing deletes the window, so nothing may follow this call.
    close();
}

}  // namespace bremora::gui
