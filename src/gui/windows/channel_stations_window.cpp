/*
 * Runs the Channel Stations window: a span chooser, a bar drawn by the core airtime-split code, a
 * sortable station table, and a status line with an export button. A one-second timer calls
 * refresh. Refresh asks the stations form whether it is stale and, only then, reloads the table
 * model, widens the columns, redraws the bar and rewrites the status. A span change made through
 * the chooser goes through showSpan, which retitles the chooser before refreshing. The form holds
 * the keeper and clock it was given, so both must outlive the window.
 */
#include "gui/windows/channel_stations_window.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/channel/airtime_split_bar.h"
#include "core/report/stations_csv.h"
#include "gui/graphs/accessible_drawing.h"
#include "gui/graphs/qt_canvas.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/span_chooser.h"
#include "gui/widgets/station_table_model.h"
#include "gui/windows/dialog_keys.h"

namespace bremora::gui {

namespace {
// The canvas covers the whole 540-twip panel, while drawAirtimeSplit is told a 240-twip bar
// height. All of these are converted to pixels with px wherever a widget size is needed.
constexpr int kBarWidthTwips = 12000;
constexpr int kBarHeightTwips = 240;
constexpr int kBarPanelHeightTwips = 540;
// Refresh returns at once when the form is not stale, so an idle tick costs one check.
constexpr int kRefreshMs = 1000;
// Room on a 1280 x 800 screen, and the height that shows a dozen rows.
constexpr int kMaxStartWidth = 1240;
constexpr int kMaxStartHeight = 720;
constexpr int kStartHeight = 480;
// Caps how many rows fitColumns measures when the table is hidden or its last visible row is
// unknown, so the first sizing of a long table stays cheap.
constexpr int kRowsMeasuredUnshown = 100;
}  // namespace

// The day's split, drawn by the core on a canvas and shown as it is.
class SplitBar : public QWidget {
  public:
    // The widget's fixed height and minimum width come from the same twips as the canvas, so the
    // image is drawn at scale 1 without gaps.
    explicit SplitBar(QWidget* parent)
        : QWidget(parent), canvas_(kBarWidthTwips, kBarPanelHeightTwips, Qt::white) {
        setObjectName("splitBar");
        setFixedHeight(px(kBarPanelHeightTwips));
        setMinimumWidth(px(kBarWidthTwips));
    }
    QtCanvas& canvas() { return canvas_; }

  protected:
    // Draws the image at the origin, then the canvas texts over it at scale 1, clipped to the
    // widget. Refresh triggers this through update after redrawing the canvas.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), canvas_.image());
        canvas_.paintTexts(painter, QPointF(0, 0), 1.0, 1.0, rect());
    }

  private:
    QtCanvas canvas_;
};

// Order matters here: showSpan runs only once the model, bar and status label all exist, because
// refresh uses each of them. The resize comes after showSpan so that startSize adds up the widths
// fitColumns has just set.
ChannelStationsWindow::ChannelStationsWindow(QWidget* parent, StationDayKeeper& keeper,
                                             const Clock& clock, std::filesystem::path exportFolder,
                                             DateTimeTexts texts)
    : QWidget(parent, Qt::Window),
      form_(keeper, clock),
      exportFolder_(std::move(exportFolder)),
      texts_(std::move(texts)) {
    setObjectName("channelStations");
    setWindowTitle(QStringLiteral("Channel Stations"));
    auto* layout = new QVBoxLayout(this);

    // The chooser works on form_ and calls back showSpan after it changes the form's span.
    spans_ = new SpanChooser(
        stationSpanKinds(), SpanChooser::formOf(form_), [this] { showSpan(); }, this);
    layout->addWidget(spans_);

    bar_ = new SplitBar(this);
    // The accessible text is built when asked for, from the rows the model holds then, so it
    // matches the last refresh.
    describeDrawing(bar_, QAccessible::Chart, QStringLiteral("Airtime split"),
                    [this] { return latin1(airtimeSplitText(model_->rows().dayAirtime())); });
    layout->addWidget(bar_);

    model_ = new StationTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("stationTable");
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // Each column starts as narrow as may be and takes the width its texts need.
    table_->horizontalHeader()->setDefaultSectionSize(
        table_->horizontalHeader()->minimumSectionSize());
    table_->setToolTip(QStringLiteral("Double-click a station to copy its row"));
    table_->setAccessibleName(QStringLiteral("Channel stations"));
    table_->setSortingEnabled(true);
    // Busiest first at start. A later change of sort column reaches fitColumns through the
    // connection below, because other rows may then be in view.
    table_->sortByColumn(static_cast<int>(StationColumn::AirtimeSeconds), Qt::DescendingOrder);
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { copyRow(index.row()); });
    // fitColumns measures only the rows in view, so each scroll measures the rows it brings.
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ChannelStationsWindow::fitColumns);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &ChannelStationsWindow::fitColumns);
    layout->addWidget(table_, 1);

    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("stationStatus");
    status_->setTextFormat(Qt::PlainText);
    bottom->addWidget(status_, 1);
    export_ = new QPushButton(QStringLiteral("Export CSV..."), this);
    export_->setObjectName("exportStations");
    connect(export_, &QPushButton::clicked, this, &ChannelStationsWindow::chooseExportFile);
    bottom->addWidget(export_);
    layout->addLayout(bottom);

    // The timer is parented to the window, so it stops and is deleted with it.
    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &ChannelStationsWindow::refresh);
    timer_->start();
    closeOnEscape(this);
    showSpan();
    resize(startSize());
}

// Example: columns summing to 900 px, a 1 px frame (2 in all) and a 17 px scroll bar give 919 px.
// Margins of 9 and 9 make 937 × 480. This is bounded by 1240 × 720 and by the screen's available
// area, then raised to minimumSizeHint so the controls always fit.
QSize ChannelStationsWindow::startSize() const {
    // Every column whole where the screen has room; the table scrolls sideways where not.
    int columns = table_->frameWidth() * 2 + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kStationColumns; ++column)
        columns += table_->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    QSize room(kMaxStartWidth, kMaxStartHeight);
    if (const QScreen* shown = screen())
        room = room.boundedTo(shown->availableGeometry().size());
    return QSize(columns + margins.left() + margins.right(), kStartHeight)
        .boundedTo(room)
        .expandedTo(minimumSizeHint());
}

void ChannelStationsWindow::fitColumns() {
    // From the font's measure of every title and of the cells in view (at most a hundred
    // rows before the table is shown), so that a full table costs no more than a short
    // one; scrolling measures the rows it brings. A column only widens, so that the table
    // does not jump about as the figures change.
    const int count = model_->rowCount();
    // rowAt gives -1 when no row lies at that pixel, so first falls back to row 0. last is -1 when
    // the viewport reaches below the last row. Then, or while the table is hidden, up to 100 rows
    // after first are taken, capped at count - 1. With no rows, last is -1 and only the titles
    // count.
    const int first = std::max(0, table_->rowAt(0));
    int last = table_->rowAt(table_->viewport()->height() - 1);
    if (last < 0 || !table_->isVisible())
        last = std::min(count - 1, first + kRowsMeasuredUnshown);
    const QFontMetrics cells = table_->fontMetrics();
    // The focus-frame margin on both sides plus two space widths, added to each cell's text width.
    const int padding =
        2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) +
        cells.horizontalAdvance(QLatin1Char(' ')) * 2;
    QHeaderView* header = table_->horizontalHeader();
    const StationRows& rows = model_->rows();
    for (int column = 0; column < kStationColumns; ++column) {
        // Starting from the header's hint keeps every column at least as wide as its title.
        int wanted = header->sectionSizeHint(column);
        for (int row = first; row <= last && row < count; ++row) {
            const std::string text =
                rows.cellText(static_cast<std::size_t>(row), static_cast<StationColumn>(column));
            wanted = std::max(wanted, cells.horizontalAdvance(latin1(text)) + padding);
        }
        // Example: a section at 80 px with wanted 72 stays at 80; with wanted 95 it becomes 95.
        if (wanted > header->sectionSize(column))
            header->resizeSection(column, wanted);
    }
}

ChannelStationsWindow::~ChannelStationsWindow() = default;

QWidget* ChannelStationsWindow::splitBar() const {
    return bar_;
}

QComboBox* ChannelStationsWindow::spanChoice() const {
    return spans_->kindChoice();
}

QLabel* ChannelStationsWindow::titleLabel() const {
    return spans_->titleLabel();
}

void ChannelStationsWindow::showSpan() {
    spans_->showSpan();
    refresh();
}

void ChannelStationsWindow::refresh() {
    // Nothing new was heard or kept since the last refresh, so the shown table, bar and status
    // still hold.
    if (!form_.stale())
        return;
    // The model is reloaded first, because fitColumns, the bar and the status all read the rows it
    // now holds.
    model_->refresh(form_);
    fitColumns();
    {
        // The batch lives only around the draw call and ends before update asks for a repaint.
        QtCanvas::Batch batch(bar_->canvas());
        drawAirtimeSplit(bar_->canvas(), model_->rows().dayAirtime(), kBarWidthTwips,
                         kBarHeightTwips);
    }
    bar_->update();
    status_->setText(latin1(form_.statusText(model_->rows().size())));
}

void ChannelStationsWindow::copyRow(int row) {
    // Guards against an invalid index, whose row is -1, and against a row past the model's end.
    if (row < 0 || row >= model_->rowCount())
        return;
    // With the model set directly on the view, the view row indexes the model's rows, so the order
    // used is the sorted one shown.
    const std::string line = model_->rows().rowCsv(static_cast<std::size_t>(row));
    QGuiApplication::clipboard()->setText(latin1(line));
    status_->setText(QStringLiteral("Copied ") +
                     latin1(model_->rows().row(static_cast<std::size_t>(row)).callsign.view()));
}

void ChannelStationsWindow::exportTo(const std::filesystem::path& file) {
    // An empty error string means the file was written.
    const std::string error = writeStationsCsvFile(file, model_->rows());
    status_->setText(error.empty() ? QStringLiteral("Channel stations exported as CSV")
                                   : latin1(error));
}

std::filesystem::path ChannelStationsWindow::exportFile() const {
    return exportFolder_ / form_.exportFileName(texts_);
}

void ChannelStationsWindow::chooseExportFile() {
    // open returns at once, and WA_DeleteOnClose frees the dialog when it closes. The export runs
    // only on fileSelected, that is, when the user accepts a file. decodeName and encodeName
    // convert between the 8-bit file-name encoding and QString in both directions.
    auto* dialog = new QFileDialog(this, QStringLiteral("Export Channel Stations as CSV"),
                                   QFile::decodeName(exportFile().string().c_str()),
                                   QStringLiteral("CSV files (*.csv)"));
    dialog->setObjectName("exportStationsDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        exportTo(std::filesystem::path(QFile::encodeName(file).toStdString()));
    });
    dialog->open();
}

}  // namespace bremora::gui
