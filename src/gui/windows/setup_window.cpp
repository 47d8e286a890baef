/*
 * Builds the Setup window from the rows of setupFields(). Each row gets one widget in fields_ at
 * the row's own index, and field() and values() rely on that. The widgets are spread over titled
 * panels in a scroll area beside a column of buttons. fillFromSettings loads them from the
 * editor's settings, and values() reads them back in row order for okClick to hand to setupOk.
 * Leaving Text5, Text13 or Text12 passes its text through a normalising function and writes the
 * result back. Text12 can also report a status and a message.
 */
#include "gui/windows/setup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/map_directory.h"
#include "core/config/setup_fields.h"
#include "core/config/uiview32_station.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/theme_colours.h"
#include "gui/windows/dialog_keys.h"

namespace bremora::gui {

namespace {

// Room the window manager's title bar and borders take around the window.
constexpr QSize kWindowFrame(16, 48);

// The kind picks the widget: a check box carrying the label, an editable combo of connection
// types, or a line edit for every other kind. Read-only kinds get a grey base, and password kinds
// hide what is typed.
QWidget* makeField(const SetupField& row, QWidget* parent) {
    const QString name = latin1(row.control);
    QWidget* widget = nullptr;
    switch (row.kind) {
        case SetupFieldKind::Check:
            widget = new QCheckBox(latin1(row.label), parent);
            break;
        case SetupFieldKind::Choice: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems({QStringLiteral("UI-View32"), QStringLiteral("AGW"),
                             QStringLiteral("KISS"), QStringLiteral("KISS Serial")});
            widget = combo;
            break;
        }
        default: {
            auto* edit = new QLineEdit(parent);
            if (row.kind == SetupFieldKind::Password) {
                edit->setEchoMode(QLineEdit::Password);
                edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
            }
            if (row.kind == SetupFieldKind::ReadOnly ||
                row.kind == SetupFieldKind::ReadOnlyCentred) {
                edit->setReadOnly(true);
                setReadableBase(edit, Rgb{224, 224, 224});
            }
            if (row.kind == SetupFieldKind::ReadOnlyCentred) {
                edit->setAlignment(Qt::AlignCenter);
            } else {
                // Wide enough for a host name, a path or a beacon text to be read.
                edit->setMinimumWidth(px(row.kind == SetupFieldKind::ReadOnly ? 2700 : 1800));
            }
            widget = edit;
        }
    }
    // The object name is the control id, which eventFilter passes to fieldLeft.
    widget->setObjectName(name);
    // A screen reader names each field by its label and reads its tip as the description.
    widget->setAccessibleName(latin1(row.label));
    if (!row.toolTip.empty())
        widget->setToolTip(latin1(row.toolTip));
    return widget;
}

}  // namespace

SetupWindow::SetupWindow(SettingsEditor& editor, ShowMessage showMessage,
                         std::function<void()> openCalculator, QWidget* parent)
    : QWidget(parent, Qt::Window),
      editor_(editor),
      showMessage_(std::move(showMessage)),
      openCalculator_(std::move(openCalculator)) {
    setObjectName("Form2");
    setWindowTitle(QStringLiteral("Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    // "MS Sans Serif" 8.25 pt is 11 pixels on the screens it was made for.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);

    // Created with the window as parent; buildPanel later moves each one into its panel's frame.
    for (const SetupField& row : setupFields())
        fields_.push_back(makeField(row, this));

    // The panels scroll where the screen is too low for all of them; the buttons stay.
    panels_ = new QWidget;
    panels_->setObjectName("setupPanels");
    auto* panelColumns = new QHBoxLayout(panels_);
    panelColumns->setContentsMargins(0, 0, 0, 0);
    // General fills the left column alone, top-aligned; the other three panels stack in the middle
    // column above a stretch.
    panelColumns->addWidget(buildPanel(SetupPanel::General), 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    for (SetupPanel panel : {SetupPanel::Agw, SetupPanel::Probe, SetupPanel::Ftp})
        middle->addWidget(buildPanel(panel));
    middle->addStretch();
    panelColumns->addLayout(middle);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(panels_);
    // Horizontal scrolling is off, so the minimum width must fit the panels plus a vertical scroll
    // bar.
    scroll_->setMinimumWidth(panels_->sizeHint().width() +
                             scroll_->verticalScrollBar()->sizeHint().width());
    auto* columns = new QHBoxLayout(this);
    columns->addWidget(scroll_, 1);

    auto* buttons = new QVBoxLayout;
    auto addButton = [&](const char* name, const QString& text, void (SetupWindow::*click)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, click);
        buttons->addWidget(button);
    };
    addButton("Command1", QStringLiteral("OK"), &SetupWindow::okClick);
    // OK is made the default button after creation, found by its object name.
    findChild<QPushButton*>("Command1")->setDefault(true);
    addButton("Command2", QStringLiteral("Cancel"), &SetupWindow::cancelClick);
    buttons->addStretch();
    addButton("Command3", QStringLiteral("UI-View32 Setup"), &SetupWindow::uiView32SetupClick);
    columns->addLayout(buttons);

    // These three fields are normalised when focus leaves them.
    for (const char* control : {"Text5", "Text13", "Text12"})
        field(control)->installEventFilter(this);

    // The fields keep their room where the fonts are wider than the window was made for,
    // within the screen.
    QSize opening = QSize(px(7965), px(6945)).expandedTo(fullSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        opening = opening.boundedTo(screen->availableGeometry().size() - kWindowFrame);
        resize(opening);
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    } else {
        resize(opening);
    }
}

// The height is whichever is larger: the window's minimum or the panels' full height plus the
// layout's top and bottom margins, at which nothing needs to scroll.
QSize SetupWindow::fullSize() const {
    const QMargins margins = layout()->contentsMargins();
    return QSize(minimumSizeHint().width(),
                 std::max(minimumSizeHint().height(),
                          panels_->sizeHint().height() + margins.top() + margins.bottom()));
}

// Walks every row and takes only those of this panel, in row order. Check boxes fill a whole row;
// other fields get a label whose buddy is the field, and Text12 also gets a Browse button.
QWidget* SetupWindow::buildPanel(SetupPanel panel) {
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* column = new QVBoxLayout(frame);
    auto* title = new QLabel(latin1(setupPanelTitle(panel)), frame);
    title->setTextFormat(Qt::PlainText);
    setReadableText(title, colours::darkOrange);
    column->addWidget(title);

    auto* form = new QFormLayout;
    const auto rows = setupFields();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].panel != panel)
            continue;
        fields_[i]->setParent(frame);
        if (rows[i].kind == SetupFieldKind::Check) {
            form->addRow(fields_[i]);
        } else {
            auto* label = new QLabel(latin1(rows[i].label), frame);
            label->setTextFormat(Qt::PlainText);
            label->setBuddy(fields_[i]);
            if (rows[i].control == "Text12") {
                form->addRow(label, withBrowseButton(fields_[i], frame));
            } else {
                form->addRow(label, fields_[i]);
            }
        }
    }
    column->addLayout(form);
    // Only the Probe panel has a Calculate button, which runs the callback given to the
    // constructor.
    if (panel == SetupPanel::Probe) {
        auto* calculate = new QPushButton(QStringLiteral("Calculate"), frame);
        calculate->setObjectName("Command4");
        connect(calculate, &QPushButton::clicked, this, [this] { openCalculator_(); });
        column->addWidget(calculate, 0, Qt::AlignRight);
    }
    return frame;
}

// The field takes the row's spare width; the button keeps its own size.
QWidget* SetupWindow::withBrowseButton(QWidget* mapDirectory, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    mapDirectory->setParent(row);
    layout->addWidget(mapDirectory, 1);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), row);
    browse->setObjectName("browseMapDir");
    connect(browse, &QPushButton::clicked, this, &SetupWindow::browseMapDirectory);
    layout->addWidget(browse);
    return row;
}

void SetupWindow::browseMapDirectory() {
    const QString shown = qobject_cast<QLineEdit*>(field("Text12"))->text();
    // The dialog starts in the folder that mapDirectoryFolder derives from the field's current
    // text.
    const std::filesystem::path start = mapDirectoryFolder(shown.toLatin1().toStdString());
    auto* dialog =
        new QFileDialog(this, QStringLiteral("Map Directory"), QFile::decodeName(start.c_str()));
    dialog->setObjectName("mapDirDialog");
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
        // The chosen folder is written in the file system's encoding, then treated as if the user
        // had left the field, so the same checks and messages apply.
        setField("Text12", QFile::encodeName(folder).toStdString());
        fieldLeft("Text12");
    });
    dialog->open();
}

void SetupWindow::keyPressEvent(QKeyEvent* event) {
    // The two callbacks run okClick and cancelClick; keys it does not take go on to QWidget.
    if (!handleDialogKeys(
            this, event, [this] { okClick(); }, [this] { cancelClick(); }))
        QWidget::keyPressEvent(event);
}

// An index past fields_ gives nullptr.
QWidget* SetupWindow::field(std::string_view control) const {
    const std::size_t i = setupFieldIndex(control);
    return i < fields_.size() ? fields_[i] : nullptr;
}

// values[i] belongs to rows[i], so both follow setupFields() order.
void SetupWindow::fillFromSettings() {
    const SetupValues values = setupValuesFrom(editor_.settings());
    const auto rows = setupFields();
    for (std::size_t i = 0; i < rows.size(); ++i)
        setField(rows[i].control, values[i]);
}

// The widget's type decides how the text is shown; a null widget matches no cast, so nothing is
// written.
void SetupWindow::setField(std::string_view control, const std::string& text) {
    QWidget* widget = field(control);
    const QString shown = latin1(text);
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setChecked(setupBoxChecked(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(shown);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(shown);
    }
}

void SetupWindow::setProbePHGR(const std::string& phgr) {
    setField("Text10", phgr);
}

void SetupWindow::setProbeInterval(const std::string& interval) {
    setField("Text11", interval);
}

// One entry per field, in fields_ order; an unknown widget type yields empty text.
SetupValues SetupWindow::values() const {
    SetupValues values;
    for (QWidget* widget : fields_) {
        QString text;
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            text = latin1(setupBoxValue(check->isChecked()));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            text = combo->currentText();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text = edit->text();
        }
        values.push_back(singleByte(text));
    }
    return values;
}

bool SetupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a menu does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            fieldLeft(watched->objectName().toStdString());
    }
    // The event is not consumed, so the field still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

// Only Text5, Text13 and Text12 are rewritten; any other control is read and left alone.
void SetupWindow::fieldLeft(std::string_view control) {
    const std::string text = values()[setupFieldIndex(control)];
    // Written back, it would lose what was typed; OK refuses it with the field's name.
    if (holdsNotLatin1(text))
        return;
    if (control == "Text5") {
        setField(control, unprotoLostFocus(text));
    } else if (control == "Text13") {
        setField(control, objectNameLostFocus(text));
    } else if (control == "Text12") {
        const MapDirectoryLeft left = mapDirectoryLostFocus(text);
        setField(control, left.text);
        if (!left.status.empty())
            editor_.setStatus(left.status);
        if (!left.message.empty()) {
            // After the focus has settled, not inside its change.
            QTimer::singleShot(0, this,
                               [this, message = left.message] { showMessage_(this, message); });
        }
    }
}

void SetupWindow::okClick() {
    // A non-empty refusal is shown and the window stays open with its fields as typed.
    if (const std::string refusal = setupOk(values(), editor_); !refusal.empty()) {
        showMessage_(this, refusal);
        return;
    }
    close();
}

void SetupWindow::cancelClick() {
    close();
}

void SetupWindow::uiView32SetupClick() {
    const UiView32SetupResult result = uiView32Setup();
    // On a message the fields are left unchanged; otherwise callsign, latitude and longitude are
    // filled and Combo1 is set to UI-View32.
    if (!result.message.empty()) {
        showMessage_(this, result.message);
        return;
    }
    setField("Text1", result.station.callsign);
    setField("Text2", result.station.lat);
    setField("Text3", result.station.lon);
    setField("Combo1", "UI-View32");
}

}  // namespace bremora::gui
