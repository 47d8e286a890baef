/*
 * Shows one map picture at its own size inside a grey window, and scrolls it by moving the picture
 * to negative offsets taken from two scroll bars. The scroll bars sit on two grey panels along the
 * right and bottom edges, and the bottom panel also holds the open-map button. The window serves
 * as the MapDisplayView of its own `display_`: the public drawing calls pass straight to
 * `display_`, which calls back for the picture and window sizes, the caption and the scroll bar
 * lengths and maximums. Mouse moves, window activation and resizes are passed on to `display_`,
 * and closing the window clears its corner texts and resets the scroll bars. Each hook is checked
 * for emptiness before it is called.
 */
#include "gui/windows/map_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "gui/graphs/accessible_drawing.h"
#include "gui/graphs/map_picture.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/app_icon.h"
#include "gui/windows/dialog_keys.h"

namespace bremora::gui {

namespace {

// Panel sizes and scroll steps are in twips and are converted with px() before use. Scroll bar
// values are in twips as well, because scrolled() converts them with px() when it moves the
// picture.
constexpr int kRightPanelTwips = 210;
constexpr int kBottomPanelTwips = 825;
constexpr int kScrollBarThicknessPx = 13;
// The scroll range that holds until `display_` sets real maximums through setScrollMaximums.
constexpr int kInitialScrollMaximum = 32;
constexpr int kSmallStepTwips = 250;
constexpr int kLargeStepTwips = 500;

// The "Open A Map" button's picture: a folded map with a red marker.
QIcon openMapIcon() {
    // The pixmap size matches the 32x32 icon size given to the button, so the drawing is not
    // scaled.
    QPixmap pixmap(32, 32);
    // A transparent fill lets the button show through outside the map outline.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygon map({QPoint(2, 6), QPoint(11, 3), QPoint(20, 6), QPoint(29, 3), QPoint(29, 26),
                        QPoint(20, 29), QPoint(11, 26), QPoint(2, 29)});
    painter.setPen(QPen(QColor(0, 96, 0), 1));
    painter.setBrush(QColor(190, 230, 170));
    painter.drawPolygon(map);
    // The two fold lines run between the polygon's inner corner points at x 11 and x 20.
    painter.drawLine(11, 3, 11, 26);
    painter.drawLine(20, 6, 20, 29);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 0, 0));
    painter.drawEllipse(QPoint(16, 14), 4, 4);
    return QIcon(pixmap);
}

void makePanel(QFrame* panel, QColor colour) {
    // Without autoFillBackground the frame would not paint the palette's Window colour.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
}

}  // namespace

MapWindow::MapWindow(Hooks hooks) : hooks_(std::move(hooks)), display_(*this) {
    setObjectName("Form15");
    setWindowTitle(QStringLiteral("Map Display"));
    setWindowIcon(appIcon());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The grey window background shows wherever the picture does not cover the window.
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(palette);
    resize(800, 600);
    closeOnEscape(this);

    picture_ = new MapPicture(this);
    picture_->move(0, 0);
    // The picture reports mouse positions and `display_` handles them, which may change the
    // caption through setCaption.
    picture_->setOnMouseMove([this](double x, double y) { display_.mouseMoved(x, y); });

    rightPanel_ = new QFrame(this);
    rightPanel_->setObjectName("Picture3");
    makePanel(rightPanel_, QColor(192, 192, 192));
    vScroll_ = new QScrollBar(Qt::Vertical, rightPanel_);
    vScroll_->setObjectName("VScroll1");

    bottomPanel_ = new QFrame(this);
    bottomPanel_->setObjectName("Picture2");
    makePanel(bottomPanel_, QColor(192, 192, 192));
    hScroll_ = new QScrollBar(Qt::Horizontal, bottomPanel_);
    hScroll_->setObjectName("HScroll1");
    openButton_ = new QPushButton(bottomPanel_);
    openButton_->setObjectName("Command1");
    openButton_->setToolTip(QStringLiteral("Open A Map"));
    openButton_->setIcon(openMapIcon());
    openButton_->setIconSize(QSize(32, 32));
    // The button sits 4 pixels in and just below the 13-pixel scroll bar, so it does not overlap
    // the bar inside the bottom panel.
    openButton_->setGeometry(4, kScrollBarThicknessPx + 1, px(735), px(615));
    connect(openButton_, &QPushButton::clicked, this, [this] {
        if (hooks_.openAMap)
            hooks_.openAMap();
    });

    // Both bars share the same steps and the same handler, so moving either one repositions the
    // picture from both current values.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setSingleStep(kSmallStepTwips);
        bar->setPageStep(kLargeStepTwips);
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    }
    resetScrollBars();
    // This places the panels for the 800x600 size set above; resizeEvent places them again after
    // every later resize.
    placePanels();

    // The description is a lambda, so it always uses the current window title, which setCaption
    // changes.
    describeDrawing(picture_, QAccessible::Graphic, QStringLiteral("Map"), [this] {
        return windowTitle() + QStringLiteral(": the monitor stations' counts at their places");
    });
    vScroll_->setAccessibleName(QStringLiteral("Scroll the map up and down"));
    hScroll_->setAccessibleName(QStringLiteral("Scroll the map sideways"));
    openButton_->setAccessibleName(QStringLiteral("Open A Map"));
}

void MapWindow::loadImage(const std::string& path, std::function<void(bool loaded)> done) {
    // After a successful load, scrolled() applies the current scroll values to the new picture.
    // `done` is called whether or not the load succeeded.
    picture_->loadImage(QString::fromStdString(path), [this, done = std::move(done)](bool loaded) {
        if (loaded)
            scrolled();
        done(loaded);
    });
}

void MapWindow::setMapTitle(const std::string& maptitlein) {
    display_.setMapTitle(maptitlein);
}

void MapWindow::printText(const std::string& lat, const std::string& lon,
                          const std::string& printText) {
    // Without a textColour hook the text is drawn in a default-constructed Rgb.
    display_.printText(lat, lon, printText, hooks_.textColour ? hooks_.textColour() : Rgb{});
}

void MapWindow::printCircle(const std::string& lat, const std::string& lon, std::int16_t radius) {
    display_.printCircle(lat, lon, radius);
}

void MapWindow::printLine(const std::string& fromLat, const std::string& fromLon,
                          const std::string& toLat, const std::string& toLon) {
    display_.printLine(fromLat, fromLon, toLat, toLon);
}

void MapWindow::setDefaultColour(std::uint32_t color) {
    display_.setDefaultColour(color);
}

void MapWindow::setLineWidth(std::int16_t width) {
    display_.setLineWidth(width);
}

void MapWindow::setCircleWidth(std::int16_t width) {
    display_.setCircleWidth(width);
}

void MapWindow::refreshMap() {
    display_.refreshMap();
}

MapCanvas& MapWindow::picture() {
    return *picture_;
}

std::int32_t MapWindow::pictureWidth() const {
    return picture_->widthTwips();
}

std::int32_t MapWindow::pictureHeight() const {
    return picture_->heightTwips();
}

std::int32_t MapWindow::innerWidth() const {
    // This is the whole window width converted to twips, including the panels.
    return width() * kTwipsPerPixel;
}

std::int32_t MapWindow::innerHeight() const {
    return height() * kTwipsPerPixel;
}

bool MapWindow::minimised() const {
    // The window counts as minimised if either this window or the main window, asked through the
    // hook, is minimised.
    return isMinimized() || (hooks_.mainWindowMinimised && hooks_.mainWindowMinimised());
}

void MapWindow::setCaption(const std::string& caption) {
    setWindowTitle(latin1(caption));
}

void MapWindow::setScrollBarLengths(std::int32_t horizontal, std::int32_t vertical) {
    // Lengths arrive in twips and are converted to pixels. A negative result is clamped to 0, and
    // the bar thickness stays fixed.
    hScroll_->resize(std::max(0, px(horizontal)), kScrollBarThicknessPx);
    vScroll_->resize(kScrollBarThicknessPx, std::max(0, px(vertical)));
}

void MapWindow::setScrollMaximums(std::int32_t horizontal, std::int32_t vertical) {
    // Maximums are in twips, the same unit as the values that scrolled() converts.
    hScroll_->setMaximum(horizontal);
    vScroll_->setMaximum(vertical);
}

void MapWindow::setHorizontalScrollPosition(std::int32_t position) {
    hScroll_->setValue(position);
}

void MapWindow::repaintWindow() {
    update();
    picture_->update();
}

void MapWindow::scrolled() {
    // A horizontal value of N twips moves the picture px(N) pixels to the left, and a value of 0
    // puts its corner back at the window's origin.
    picture_->move(-px(hScroll_->value()), -px(vScroll_->value()));
}

void MapWindow::resetScrollBars() {
    // Setting the value to 0 emits valueChanged if the value moves, and scrolled() then returns
    // the picture to the origin.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setMinimum(0);
        bar->setMaximum(kInitialScrollMaximum);
        bar->setValue(0);
    }
}

void MapWindow::placePanels() {
    const int right = px(kRightPanelTwips);
    const int bottom = px(kBottomPanelTwips);
    // The right panel stops above the bottom panel. Its height is clamped to 0 when the window is
    // shorter than the bottom panel.
    rightPanel_->setGeometry(width() - right, 0, right, std::max(0, height() - bottom));
    bottomPanel_->setGeometry(0, height() - bottom, width(), bottom);
    // The picture was created first and can extend under the panels, so the panels are raised
    // above it.
    rightPanel_->raise();
    bottomPanel_->raise();
    // The bars stay at their panel's corner; only their lengths change, through
    // setScrollBarLengths.
    vScroll_->move(0, 0);
    hScroll_->move(0, 0);
}

bool MapWindow::event(QEvent* event) {
    // `display_` learns of each activation before QWidget's own handling runs.
    if (event->type() == QEvent::WindowActivate)
        display_.activated();
    return QWidget::event(event);
}

void MapWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panels are placed before `display_` reacts to the resize, so they already match the new
    // size when it sets the bar lengths.
    placePanels();
    display_.resized();
}

void MapWindow::closeEvent(QCloseEvent* event) {
    // The next showing starts with no corner texts, no drawings and fresh scroll bars;
    // the calibration, title, colour and widths are kept.
    display_.clearCornerTexts();
    resetScrollBars();
    QWidget::closeEvent(event);
}

}  // namespace bremora::gui
