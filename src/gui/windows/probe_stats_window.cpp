/*
 * Builds the Probe Statistics window as the Qt side of ProbeStatsForm. The constructor lays out
 * three parts in a vertical layout: an upper part, a hidden raw-data area and a status bar. The
 * upper part holds the graph panel, the hop-bucket legend, the station grid and the Raw Data and
 * Close buttons. User actions are forwarded to form_, and form_ calls back through the
 * ProbeStatsView overrides to fill grids, tick legend boxes, open the raw panel or show messages.
 * Every call that can redraw the graph runs while a QtCanvas::Batch on the graph's canvas is
 * alive. The window deletes itself when closed.
 */
#include "gui/windows/probe_stats_window.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "core/probe/probe_24h_graph.h"
#include "gui/graphs/accessible_drawing.h"
#include "gui/graphs/probe_graph_panel.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/scaled_layout.h"
#include "gui/widgets/text_grid_model.h"
#include "gui/widgets/theme_colours.h"
#include "gui/windows/dialog_keys.h"

namespace bremora::gui {

namespace {

// Shared width of the upper part and the raw area, so both scale from the same design width.
constexpr int kClientWidthTwips = 9375;
// Title bar and borders of the window frame that the outer heights include.
constexpr int kFrameHeightTwips = 450;
// Outer height the window opens at, with the raw-data panel closed; showRawPanel measures the
// panel as the requested height minus this.
constexpr int kOpenHeightTwips = 4860;
// Status bar height, kept fixed in pixels while the other parts scale.
constexpr int kStatusHeightTwips = 255;
// The window without its raw-data panel and status bar; the panel opens below it.
constexpr int kUpperHeightTwips = kOpenHeightTwips - kFrameHeightTwips - kStatusHeightTwips;
// What the raw-data panel adds to the outer height when it opens.
constexpr int kRawHeightTwips = 2520;
// The grids' columns without a width of their own.
constexpr int kDefaultColumnTwips = 960;

// Background of the legend and of its non-bucket captions.
const QColor kLightGrey(192, 192, 192);

// Sunken panel placed by a rectangle given in twips; the name is converted as Latin-1.
QFrame* makeFrame(QWidget* parent, const char* name, QRect placeTwips) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    return frame;
}

// Sets Window, Button and Base to one colour, and auto-fill makes the widget paint that Window
// colour behind its children.
void paintBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

// Keeps the widget's font family and style but pins it to 11 pixels whatever the screen density.
QFont smallFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setPixelSize(11);
    return font;
}

}  // namespace

ProbeStatsWindow::ProbeStatsWindow(QWidget* parent, const MinuteStore& store,
                                   std::span<const ProbeStation> stations)
    : QWidget(parent, Qt::Window), form_(*this, store) {
    setObjectName("Form5");
    setWindowTitle(QStringLiteral("Probe Statistics"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(smallFont(this));

    // The part above the raw-data panel and the panel itself each keep their drawn
    // geometry in proportion, so the panel opens and closes at any size.
    upper_ = new QWidget(this);
    upper_->setObjectName("Upper");
    upper_->resize(px(kClientWidthTwips), px(kUpperHeightTwips));
    // The panel reports pointer moves with an x position and clicks; both go straight to form_.
    graph_ = new ProbeGraphPanel(
        upper_, QRect(120, 120, 6735, 1935),
        {[this](double x) { form_.graphPointerMoved(x); }, [this] { form_.graphClicked(); }});
    // The description lambda is called when it is asked for, so it reflects the legend as it is
    // then; it holds store by reference.
    describeDrawing(
        graph_, QAccessible::Chart, QStringLiteral("% Reliability / Digi Hops / 24 Hours"),
        [this, &store] { return latin1(probe24GraphDescription(store, form_.legend())); });
    buildLegend();

    // The grid is placed relative to this frame, not to upper_.
    QFrame* gridPanel = makeFrame(upper_, "Picture1", QRect(120, 2160, 9135, 1455));
    grid1Model_ = new TextGridModel(this);
    grid1_ = makeGridView(gridPanel, "Grid1", QRect(120, 120, 8895, 1215), "Probe Data",
                          grid1Model_, kDefaultColumnTwips);

    auto* rawData = new QPushButton(QStringLiteral("Raw Data"), upper_);
    rawData->setObjectName("Command2");
    rawData->setGeometry(twipRect(6960, 3720, 1095, 375));
    connect(rawData, &QPushButton::clicked, this, [this] { form_.rawDataClicked(); });
    auto* closeButton = new QPushButton(QStringLiteral("Close"), upper_);
    closeButton->setObjectName("Command1");
    closeButton->setGeometry(twipRect(8160, 3720, 1095, 375));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // Must run before makeScalable(rawArea_) and the layout below, which use rawArea_.
    buildRawPanel();
    statusBar_ = new QFrame(this);
    statusBar_->setObjectName("Picture2");
    statusBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar_->setFixedHeight(px(kStatusHeightTwips));
    statusBar_->setAccessibleName(QStringLiteral("Status bar"));

    makeScalable(upper_, upper_->size());
    makeScalable(rawArea_, rawArea_->size());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch factors equal the twip heights, so with the panel open extra height splits 4155 to
    // 2520 between the two parts.
    layout->addWidget(upper_, kUpperHeightTwips);
    layout->addWidget(rawArea_, kRawHeightTwips);
    layout->addWidget(statusBar_);
    // Hidden before activation so the first size below leaves no room for the panel.
    rawArea_->hide();
    layout->activate();
    // Opening height is the upper part's minimum plus the status bar only; the panel adds its
    // share later in showRawPanel.
    resize(upper_->minimumWidth(), upper_->minimumHeight() + statusBar_->height());

    // The batch lives to the end of the constructor, so it spans all graph drawing
    // displayProbeStats does.
    QtCanvas::Batch batch(graph_->canvas());
    // Runs last because it calls back into the view overrides, which need every widget built.
    form_.displayProbeStats(stations);
}

ProbeStatsWindow::~ProbeStatsWindow() = default;

void ProbeStatsWindow::buildLegend() {
    QFrame* legend = makeFrame(upper_, "Picture4", QRect(6960, 120, 2295, 1935));
    paintBackground(legend, kLightGrey);
    auto* caption = new QLabel(QStringLiteral("Legend / Plot Digis"), legend);
    caption->setObjectName("Label1");
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(twipRect(120, 60, 2055, 255));
    paintSwatch(caption, toRgb(kLightGrey));

    // Three columns by three rows: bucket b takes column b % 3 and row b / 3, so bucket 4 sits at
    // (960, 720).
    const int xs[] = {240, 960, 1560};
    const int ys[] = {360, 720, 1080};
    for (std::size_t b = 0; b < kHopBuckets; ++b) {
        auto* box = new QCheckBox(QString::number(b), legend);
        box->setObjectName(QStringLiteral("Check%1").arg(b + 1));
        box->setGeometry(twipRect(xs[b % 3], ys[b / 3], 495, 255));
        box->setChecked(true);
        // The number and the check mark read on the line's colour, dark or light.
        paintSwatch(box, hopLineColour(b));
        // clicked fires only on user action, not on setChecked, so setLegendChecked does not loop
        // back into form_.
        connect(box, &QCheckBox::clicked, this, [this, b](bool checked) {
            QtCanvas::Batch batch(graph_->canvas());
            form_.legendClicked(b, checked);
        });
        legendBoxes_[b] = box;
    }
    selectAll_ = new QCheckBox(QStringLiteral("Select All Digis"), legend);
    selectAll_->setObjectName("Check10");
    paintSwatch(selectAll_, toRgb(kLightGrey));
    selectAll_->setGeometry(twipRect(240, 1560, 1935, 255));
    selectAll_->setChecked(true);
    connect(selectAll_, &QCheckBox::clicked, this, [this](bool checked) {
        QtCanvas::Batch batch(graph_->canvas());
        form_.selectAllClicked(checked);
    });
}

void ProbeStatsWindow::buildRawPanel() {
    rawArea_ = new QWidget(this);
    rawArea_->setObjectName("RawArea");
    rawArea_->resize(px(kClientWidthTwips), px(kRawHeightTwips));
    rawPanel_ = makeFrame(rawArea_, "Picture5", QRect(120, 45, 9135, 2475));
    grid2Model_ = new TextGridModel(this);
    grid2_ = makeGridView(rawPanel_, "Grid2", QRect(120, 120, 8895, 1335),
                          "Probe Data Across 24 Hours. Double Click to see more details",
                          grid2Model_, kDefaultColumnTwips);
    // The form receives the row counted from 1.
    connect(grid2_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { form_.minuteGridDoubleClicked(index.row() + 1); });

    label3_ = new QLabel(QStringLiteral("Probe Data"), rawPanel_);
    label3_->setObjectName("Label3");
    label3_->setTextFormat(Qt::PlainText);
    label3_->setGeometry(twipRect(120, 1440, 2175, 255));

    list1_ = new QListWidget(rawPanel_);
    list1_->setObjectName("List1");
    list1_->setGeometry(twipRect(120, 1680, 8775, 645));
    list1_->setToolTip(QStringLiteral("Probe Data for a specific minute"));
    list1_->setAccessibleName(QStringLiteral("Probe Data for a specific minute"));
    // currentRow is counted from 0 and is -1 when no row is current.
    connect(list1_, &QListWidget::itemDoubleClicked, this,
            [this] { form_.minuteStationsDoubleClicked(list1_->currentRow()); });
}

Canvas& ProbeStatsWindow::graph() {
    return graph_->canvas();
}

void ProbeStatsWindow::showStationGrid(const TextGrid& grid) {
    grid1Model_->setGrid(grid);
}

// A bucket past the legend's boxes is ignored.
void ProbeStatsWindow::setLegendChecked(std::size_t bucket, bool checked) {
    if (bucket < legendBoxes_.size())
        legendBoxes_[bucket]->setChecked(checked);
}

// Example at design scale: upper is px(4155), so scale is 1, and windowHeightTwips 7380 gives a
// panel of px(7380 - 4860) = px(2520). If the upper part has grown 1.5 times, the panel is that
// times 1.5, rounded. Closing gives a panel of 0, so the window shrinks back to upper plus status
// bar. The layout is activated after the visibility change so the resize is shared with the raw
// area shown or hidden.
void ProbeStatsWindow::showRawPanel(bool shown, int windowHeightTwips) {
    // The panel opens at the scale the window has now, so the part above keeps its size.
    const int upper = upper_->height();
    const double scale = static_cast<double>(upper) / px(kUpperHeightTwips);
    const int panel =
        shown ? static_cast<int>(std::lround(px(windowHeightTwips - kOpenHeightTwips) * scale)) : 0;
    rawArea_->setVisible(shown);
    layout()->activate();
    resize(width(), upper + panel + statusBar_->height());
}

void ProbeStatsWindow::showMinuteGrid(const TextGrid& grid) {
    grid2Model_->setGrid(grid);
}

void ProbeStatsWindow::showMinuteStations(const std::vector<std::string>& lines,
                                          const std::string& label) {
    // Repaints are held off while the list is rebuilt, so it draws once.
    list1_->setUpdatesEnabled(false);
    list1_->clear();
    for (const std::string& line : lines)
        list1_->addItem(latin1(line));
    list1_->setUpdatesEnabled(true);
    label3_->setText(latin1(label));
}

// Opened non-modally and deleted on close, so the caller is not blocked.
void ProbeStatsWindow::showMessage(const std::string& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Bremora"), QString(),
                                QMessageBox::Ok, this);
    // The stations' callsigns come from the air.
    box->setTextFormat(Qt::PlainText);
    box->setText(latin1(text));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ProbeStatsWindow::keyPressEvent(QKeyEvent* event) {
    // Keys not taken by handleDialogKeys go on to QWidget.
    if (!handleDialogKeys(
            this, event, [this] { close(); }, [this] { close(); }))
        QWidget::keyPressEvent(event);
}

}  // namespace bremora::gui
