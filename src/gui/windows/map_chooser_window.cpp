#include "gui/windows/map_chooser_window.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <utility>

#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/app_icon.h"

namespace bremora::gui {

namespace {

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
    // The window's size is where it starts; it grows with its contents' needs and the user.
    const int gap = px(kGapTwips);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(gap, gap, gap, gap);
    rows->setSpacing(gap);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setAccessibleName(QStringLiteral("Map information"));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label1_->setMinimumHeight(px(kStripTwips));
    // The whole line stays readable: long hints wrap rather than being cut.
    label1_->setWordWrap(true);
    rows->addWidget(label1_);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(gap);
    rows->addLayout(columns, 1);
    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setAccessibleName(QStringLiteral("Map preview"));
    image1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    image1_->setScaledContents(true);
    image1_->setMinimumSize(px(kPreviewWidthTwips) / 2, px(kPreviewHeightTwips) / 4);
    image1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    columns->addWidget(image1_, 3);

    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setAccessibleName(QStringLiteral("Maps"));
    list1_->setAccessibleDescription(
        QStringLiteral("Arrow keys preview a map, Enter or a double-click opens it"));
    // Two columns, filled top to bottom, scrolled sideways.
    list1_->setFlow(QListView::TopToBottom);
    list1_->setWrapping(true);
    list1_->setResizeMode(QListView::Adjust);
    list1_->setUniformItemSizes(true);
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list1_->setTextElideMode(Qt::ElideMiddle);
    columns->addWidget(list1_, 4);
    // The arrow keys preview as a click does; Enter opens as a double-click does. Taken
    // from the selection, which the keys move and a click sets, but which the list's own
    // choice of a current entry when it gains the focus leaves alone.
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        if (const QList<QListWidgetItem*> chosen = list1_->selectedItems(); !chosen.isEmpty())
            clickEntry(chosen.front()->text().toStdString());
    });
    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickEntry(item->text().toStdString()); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { doubleClickEntry(); });

    resize(QSize(px(kWidthTwips), px(kHeightTwips)).expandedTo(sizeHint()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MapChooserWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitGrid();
}

void MapChooserWindow::fitGrid() {
    // Two columns of names where they fit whole, else one name per column and the list
    // scrolls sideways: a name is never cut.
    const QFontMetrics metrics = list1_->fontMetrics();
    int widest = 0;
    for (int row = 0; row < list1_->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list1_->item(row)->text()));
    const int padding = metrics.horizontalAdvance(QLatin1Char(' ')) * 2 + 8;
    list1_->setGridSize(QSize(std::max(widest + padding, (list1_->viewport()->width() - 4) / 2),
                              metrics.height() + 4));
}

void MapChooserWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        list1_->currentItem() != nullptr) {
        doubleClickEntry();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MapChooserWindow::setPathToFile(const std::filesystem::path& path) {
    chooser_.setPathToFile(path);
}

void MapChooserWindow::setWhichWindow(const std::string& window) {
    chooser_.setWhichWindow(window);
}

void MapChooserWindow::searchDirs() {
    list1_->clear();
    // No entry is current: the first arrow key makes the first one current and previews it.
    for (const std::string& name : chooser_.searchDirs()) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), list1_);
        item->setToolTip(item->text());
    }
    fitGrid();
    if (list1_->count() == 0) {
        label1_->setText(latin1(noMapsHint(chooser_.folder())));
        return;
    }
    list1_->setFocus();
}

void MapChooserWindow::clickEntry(const std::string& name) {
    // The click of a double-click on the entry being previewed changes nothing.
    if (previewLoader_.loading() && name == previewName_)
        return;
    previewName_ = name;
    openWhenPreviewed_ = false;
    // Decoded at the preview's size, so that a large map costs no more than the preview's
    // pixels where the format allows.
    previewLoader_.load(
        QString::fromStdString((chooser_.folder() / name).string()), image1_->size(),
        [this, name](QImage image) {
            image1_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
            label1_->setText(latin1(chooser_.showMapInformation(name, !image.isNull())));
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
                         if (!chooser)
                             return;
                         if (loaded) {
                             chooser->close();
                         } else {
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
