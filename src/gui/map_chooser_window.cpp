/*
 * Builds the Open Map window at fixed sizes given in twips, and connects its list to the
 * MapChooser, which finds the maps and decides what a double-click does. A click loads a scaled
 * preview through previewLoader_ with a callback, which then shows the chooser's information line.
 * A double-click made while that preview is loading waits for it. Opening hands the chosen map to
 * openMap_ with a callback that closes the window on success or shows a problem line otherwise,
 * and does nothing if the window is gone.
 */
#include "gui/map_chooser_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <utility>

#include "gui/app_icon.h"
#include "gui/latin1.h"
#include "gui/twips.h"

namespace bremora::gui {

namespace {

// All sizes are in twips and become pixels through px(); the preview and the list share one row
// below the information strip, with kGapTwips between the parts.
constexpr int kWidthTwips = 7755;
constexpr int kHeightTwips = 3705;
constexpr int kPreviewWidthTwips = 3135;
constexpr int kPreviewHeightTwips = 3255;
constexpr int kStripTwips = 300;
constexpr int kGapTwips = 60;

}  // namespace

MapChooserWindow::MapChooserWindow(QWidget* parent, OpenMap openMap)
    : QWidget(parent, Qt::Window), openMap_(std::move(openMap)) {
    setObjectName("Form7");
    setWindowTitle(QStringLiteral("Open Map"));
    setWindowIcon(appIcon());
    setFixedSize(px(kWidthTwips), px(kHeightTwips));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setTextFormat(Qt::PlainText);
    label1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label1_->setGeometry(px(kGapTwips), px(kGapTwips), width() - 2 * px(kGapTwips),
                         px(kStripTwips));

    // Example: a 60-twip gap, a 300-twip strip and another gap put the row at px(420).
    const int top = px(2 * kGapTwips + kStripTwips);
    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image1_->setScaledContents(true);
    // The height is capped to leave a gap above the bottom edge: 3705 - 420 - 60 gives about 3225
    // twips, less than the 3255 asked for.
    image1_->setGeometry(px(kGapTwips), top, px(kPreviewWidthTwips),
                         std::min(px(kPreviewHeightTwips), height() - top - px(kGapTwips)));

    // QRect::right() is the preview's last pixel column, so adding 1 gives the first column after
    // it.
    const int listLeft = image1_->geometry().right() + 1 + px(kGapTwips);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setGeometry(listLeft, top, width() - listLeft - px(kGapTwips), image1_->height());
    // Two columns, filled top to bottom, scrolled sideways.
    list1_->setFlow(QListView::TopToBottom);
    list1_->setWrapping(true);
    list1_->setResizeMode(QListView::Adjust);
    // Each cell is half the list's width, less 4 pixels, which makes two columns of 16-pixel rows.
    list1_->setGridSize(QSize((list1_->width() - 4) / 2, 16));
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickEntry(item->text().toStdString()); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { doubleClickEntry(); });
}

void MapChooserWindow::setPathToFile(const std::filesystem::path& path) {
    chooser_.setPathToFile(path);
}

void MapChooserWindow::setWhichWindow(const std::string& window) {
    chooser_.setWhichWindow(window);
}

void MapChooserWindow::searchDirs() {
    list1_->clear();
    for (const std::string& name : chooser_.searchDirs())
        list1_->addItem(QString::fromStdString(name));
}

void MapChooserWindow::clickEntry(const std::string& name) {
    // The click of a double-click on the entry being previewed changes nothing.
    if (previewLoader_.loading() && name == previewName_)
        return;
    previewName_ = name;
    // A new click cancels any deferred open, because that open belonged to the entry being
    // replaced.
    openWhenPreviewed_ = false;
    // Decoded at the preview's size, so that a large map costs no more than the preview's
    // pixels where the format allows.
    previewLoader_.load(
        QString::fromStdString((chooser_.folder() / name).string()), image1_->size(),
        [this, name](QImage image) {
            // name is captured by value, so the callback reports on the entry it was made for. A
            // null image clears the preview and still updates the line, and the second argument
            // tells the chooser the preview failed.
            image1_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
            label1_->setText(latin1(chooser_.showMapInformation(name, !image.isNull())));
            // std::exchange clears the flag before the deferred double-click runs, so that
            // double-click fires only once.
            if (std::exchange(openWhenPreviewed_, false))
                doubleClickEntry();
        });
}

void MapChooserWindow::doubleClickEntry() {
    // A double-click on an entry still being previewed is for that entry, not the last
    // one read: it waits for the preview.
    if (previewLoader_.loading()) {
        openWhenPreviewed_ = true;
        return;
    }
    switch (chooser_.doubleClick()) {
        case MapChooser::DoubleClick::Refused:
            return;
        case MapChooser::DoubleClick::OpenInMapWindow:
            // The chooser stays until the map shows, and says so when it cannot.
            openMap_(chooser_.chosenPath(), chooser_.mapInformation(),
                     [chooser = QPointer<MapChooserWindow>(this)](bool loaded) {
                         // The QPointer becomes null if the window is deleted before openMap_
                         // answers, and the callback then does nothing.
                         if (!chooser)
                             return;
                         if (loaded) {
                             chooser->close();
                         } else {
                             // The window stays open showing the problem, so another entry can be
                             // chosen.
                             chooser->label1_->setText(
                                 QString::fromLatin1(kProblemLoadingMapInformation));
                         }
                     });
            return;
        case MapChooser::DoubleClick::CloseOnly:
            close();
            return;
    }
}

}  // namespace bremora::gui
