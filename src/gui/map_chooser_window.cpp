#include "gui/map_chooser_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>

#include "gui/app_icon.h"
#include "gui/latin1.h"
#include "gui/map_image_reader.h"
#include "gui/twips.h"

namespace bremora::gui {

namespace {

constexpr int kWidthTwips = 7755;
constexpr int kHeightTwips = 3705;
constexpr int kPreviewWidthTwips = 3135;
constexpr int kPreviewHeightTwips = 3255;
constexpr int kStripTwips = 300;
constexpr int kGapTwips = 60;

// The image scaled to the preview while it is decoded, so that a large map costs no more
// than the preview's pixels where the format allows.
QPixmap previewOf(const QString& path, QSize size) {
    const QImage image = readMapImage(path, size);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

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

    const int top = px(2 * kGapTwips + kStripTwips);
    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image1_->setScaledContents(true);
    image1_->setGeometry(px(kGapTwips), top, px(kPreviewWidthTwips),
                         std::min(px(kPreviewHeightTwips), height() - top - px(kGapTwips)));

    const int listLeft = image1_->geometry().right() + 1 + px(kGapTwips);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setGeometry(listLeft, top, width() - listLeft - px(kGapTwips), image1_->height());
    // Two columns, filled top to bottom, scrolled sideways.
    list1_->setFlow(QListView::TopToBottom);
    list1_->setWrapping(true);
    list1_->setResizeMode(QListView::Adjust);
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
    const QPixmap preview =
        previewOf(QString::fromStdString((chooser_.folder() / name).string()), image1_->size());
    image1_->setPixmap(preview);
    label1_->setText(latin1(chooser_.showMapInformation(name, !preview.isNull())));
}

void MapChooserWindow::doubleClickEntry() {
    switch (chooser_.doubleClick()) {
        case MapChooser::DoubleClick::Refused:
            return;
        case MapChooser::DoubleClick::OpenInMapWindow:
            if (!openMap_(chooser_.chosenPath(), chooser_.mapInformation())) {
                label1_->setText(QStringLiteral("Problem Loading Map Information"));
                return;
            }
            break;
        case MapChooser::DoubleClick::CloseOnly:
            break;
    }
    close();
}

}  // namespace bremora::gui
