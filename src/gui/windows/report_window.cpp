/*
 * Shows a report as a non-modal dialog, one line per item in a fixed-pitch list. Below the list is
 * a row with Search, a search box, Clipboard and Close, and under it a status bar. showReport
 * appends lines. searchClick copies the list's text into strings and asks findNextReportLine for
 * the next match after the current row. clipboardClick joins every line and puts the result on the
 * clipboard. The dialog deletes itself when closed.
 */
#include "gui/windows/report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "core/report/report_search.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/scaled_layout.h"

namespace bremora::gui {

namespace {

// Design sizes in twips: the button row starts at 3840, below the 3735-high list frame, so the
// client height is 3840 + 615 + 255 = 4710.
constexpr int kClientWidthTwips = 5655;
constexpr int kRowTopTwips = 3840;
constexpr int kRowHeightTwips = 615;
constexpr int kStatusHeightTwips = 255;

// Courier New where it is installed, else the system's fixed-pitch font: the minute
// lines only form columns in a fixed pitch.
QFont reportFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    // QFontInfo reports the font actually matched, so a missing Courier New on a system with no
    // fixed-pitch substitute falls through to the system fixed font.
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.75);
    return fixed;
}

// Each button sits at the same height in the row and has the same size; only its left edge
// differs.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipRect(left, 120, 1095, 375));
    // Without auto-default, a focused button does not take over the default role from Search.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ReportWindow::ReportWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Dialog");
    setWindowTitle(QStringLiteral("Bremora - Report"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(kClientWidthTwips), px(kRowTopTwips + kRowHeightTwips + kStatusHeightTwips));

    auto* listArea = new QFrame(this);
    listArea->setObjectName("Frame1");
    listArea->setGeometry(twipRect(0, 0, kClientWidthTwips, 3735));
    list_ = new QListWidget(listArea);
    list_->setObjectName("List1");
    list_->setGeometry(twipRect(180, 120, 5295, 3420));
    list_->setFont(reportFont());
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setAccessibleName(QStringLiteral("Report"));

    auto* row = new QFrame(this);
    row->setObjectName("Frame2");
    row->setGeometry(twipRect(0, kRowTopTwips, kClientWidthTwips, kRowHeightTwips));
    QPushButton* search = makeButton(row, "Command3", QStringLiteral("Search"), 120);
    // The search box opens holding "End".
    searchText_ = new QLineEdit(QStringLiteral("End"), row);
    searchText_->setObjectName("Text1");
    searchText_->setGeometry(twipRect(1320, 120, 1095, 285));
    searchText_->setAlignment(Qt::AlignCenter);
    searchText_->setAccessibleName(QStringLiteral("Search for"));
    QPushButton* clipboard = makeButton(row, "Command2", QStringLiteral("Clipboard"), 3120);
    QPushButton* closeButton = makeButton(row, "Command1", QStringLiteral("Close"), 4320);
    connect(search, &QPushButton::clicked, this, &ReportWindow::searchClick);
    connect(clipboard, &QPushButton::clicked, this, &ReportWindow::clipboardClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto* statusBar = new QFrame(this);
    statusBar->setObjectName("StatusBar1");
    statusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar->setGeometry(
        twipRect(0, kRowTopTwips + kRowHeightTwips, kClientWidthTwips, kStatusHeightTwips));
    status_ = new QLabel(statusBar);
    status_->setObjectName("status");
    statusBar->setAccessibleName(QStringLiteral("Status bar"));
    status_->setTextFormat(Qt::PlainText);
    status_->setGeometry(statusBar->contentsRect().adjusted(4, 0, -4, 0));
    // Enter in the search box searches; a focused button takes Enter itself.
    search->setDefault(true);
    // Called after all children are placed, with the full client size as the reference.
    makeScalable(this, size());

    // Centres the frame, title bar included, on the primary screen's free area; without a screen
    // it stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), frameSize());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void ReportWindow::showReport(std::span<const std::string> lines) {
    // Shown and raised before filling, so a reused window comes to the front.
    show();
    raise();
    list_->setUpdatesEnabled(false);
    for (const std::string& line : lines)
        list_->addItem(latin1(line));
    // A single line leaves no row selected.
    if (list_->count() > 1)
        list_->setCurrentRow(1);
    list_->setUpdatesEnabled(true);
}

void ReportWindow::searchClick() {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list_->count()));
    for (int i = 0; i < list_->count(); ++i)
        lines.push_back(list_->item(i)->text().toLatin1().toStdString());
    const std::optional<int> found = findNextReportLine(
        lines, list_->currentRow(), searchText_->text().toLatin1().toStdString());
    if (found) {
        list_->setCurrentRow(*found);
        list_->scrollToItem(list_->currentItem());
        return;
    }
    // On a miss the last line is selected, and a non-modal "Not Found" box follows.
    list_->setCurrentRow(list_->count() - 1);
    auto* notFound = new QMessageBox(QMessageBox::NoIcon, windowTitle(),
                                     QStringLiteral("Not Found"), QMessageBox::Ok, this);
    notFound->setObjectName("notFound");
    notFound->setAttribute(Qt::WA_DeleteOnClose);
    notFound->open();
}

void ReportWindow::clipboardClick() {
    QString text;
    for (int i = 0; i < list_->count(); ++i)
        text += list_->item(i)->text() + QStringLiteral("\r\n");
    list_->setCurrentRow(list_->count() - 1);
    QGuiApplication::clipboard()->setText(text);
    status_->setText(QStringLiteral("Data Copied to Clipboard"));
}

}  // namespace bremora::gui
