/*
 * A top-level window that lists the stations of a chosen span in a sortable table, under a bar
 * showing the day's airtime split. form_ holds the span and tells whether the shown data is stale;
 * the span controls change it and call showSpan, which updates the title and buttons and then
 * calls refresh. refresh, also run each second by the timer, refills model_ from form_, redraws
 * the bar on its canvas and sets the status line, but only when form_ reports stale. Single rows
 * can be copied to the clipboard, and all rows can be exported as CSV.
 */
#include "gui/channel_stations_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/channel/airtime_split_bar.h"
#include "core/report/stations_csv.h"
#include "gui/latin1.h"
#include "gui/qt_canvas.h"
#include "gui/station_table_model.h"
#include "gui/twips.h"

namespace bremora::gui {

namespace {
constexpr int kBarWidthTwips = 12000;
constexpr int kBarHeightTwips = 240;
constexpr int kBarPanelHeightTwips = 540;
constexpr int kRefreshMs = 1000;
}  // namespace

// The day's split, drawn by the core on a canvas and shown as it is.
class SplitBar : public QWidget {
  public:
    explicit SplitBar(QWidget* parent)
        : QWidget(parent), canvas_(kBarWidthTwips, kBarPanelHeightTwips, Qt::white) {
        setObjectName("splitBar");
        setFixedHeight(px(kBarPanelHeightTwips));
        setMinimumWidth(px(kBarWidthTwips));
    }
    QtCanvas& canvas() { return canvas_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Only the canvas image is shown; refresh changes that image and then calls update() to
        // ask for this paint.
        painter.drawImage(QPoint(0, 0), canvas_.image());
    }

  private:
    QtCanvas canvas_;
};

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

    spanChoice_ = new QComboBox(this);
    spanChoice_->setObjectName("spanChoice");
    // The items go in before the signal is connected, so selecting the first item while the list
    // is filled does not reach form_.
    for (const HistorySpanKind kind : stationSpanKinds())
        spanChoice_->addItem(latin1(historySpanKindName(kind)));
    previous_ = new QPushButton(QStringLiteral("<"), this);
    previous_->setObjectName("previousButton");
    previous_->setToolTip(QStringLiteral("Earlier"));
    today_ = new QPushButton(QStringLiteral("Today"), this);
    today_->setObjectName("todayButton");
    next_ = new QPushButton(QStringLiteral(">"), this);
    next_->setObjectName("nextButton");
    next_->setToolTip(QStringLiteral("Later"));
    title_ = new QLabel(this);
    title_->setObjectName("spanTitle");
    title_->setTextFormat(Qt::PlainText);
    auto* controls = new QHBoxLayout;
    controls->addWidget(spanChoice_);
    controls->addWidget(previous_);
    controls->addWidget(today_);
    controls->addWidget(next_);
    controls->addWidget(title_, 1);
    layout->addLayout(controls);
    connect(spanChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto kinds = stationSpanKinds();
        // A combo box reports -1 when it has no selection; the span is then left as it was but
        // still shown again.
        if (index >= 0 && index < static_cast<int>(kinds.size()))
            form_.setKind(kinds[static_cast<std::size_t>(index)]);
        showSpan();
    });
    connect(previous_, &QPushButton::clicked, this, [this] {
        form_.stepBack();
        showSpan();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        form_.stepForward();
        showSpan();
    });
    connect(today_, &QPushButton::clicked, this, [this] {
        form_.showToday();
        showSpan();
    });

    bar_ = new SplitBar(this);
    layout->addWidget(bar_);

    model_ = new StationTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("stationTable");
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultSectionSize(86);
    table_->setColumnWidth(static_cast<int>(StationColumn::MedianInterval), 120);
    table_->setColumnWidth(static_cast<int>(StationColumn::Path), 170);
    table_->setToolTip(QStringLiteral("Double-click a station to copy its row"));
    table_->setSortingEnabled(true);
    // The view sorts through model_ itself, with no proxy in between, so the row of a clicked
    // index is a model_ row, the number copyRow looks up in model_->rows().
    table_->sortByColumn(static_cast<int>(StationColumn::AirtimeSeconds), Qt::DescendingOrder);
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { copyRow(index.row()); });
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

    timer_ = new QTimer(this);
    // This runs every second, but refresh returns at once unless form_ reports stale, so an idle
    // tick costs one call.
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &ChannelStationsWindow::refresh);
    timer_->start();
    resize(1340, 480);
    // Sets the title and buttons, then runs the first refresh.
    showSpan();
}

ChannelStationsWindow::~ChannelStationsWindow() = default;

QWidget* ChannelStationsWindow::splitBar() const {
    return bar_;
}

void ChannelStationsWindow::showSpan() {
    title_->setText(latin1(form_.title()));
    next_->setEnabled(form_.canStepForward());
    // Today is disabled while the span already shows today, and the ">" button while form_ cannot
    // step forward.
    today_->setEnabled(!form_.showsToday());
    refresh();
}

void ChannelStationsWindow::refresh() {
    if (!form_.stale())
        return;
    // The table is refilled first, as the bar and the status text are both taken from
    // model_->rows().
    model_->refresh(form_);
    {
        // The braces end the batch before bar_->update() asks for the paint that shows the canvas.
        QtCanvas::Batch batch(bar_->canvas());
        drawAirtimeSplit(bar_->canvas(), model_->rows().dayAirtime(), kBarWidthTwips,
                         kBarHeightTwips);
    }
    bar_->update();
    status_->setText(latin1(form_.statusText(model_->rows().size())));
}

void ChannelStationsWindow::copyRow(int row) {
    // Guards against an invalid index, whose row is -1.
    if (row < 0 || row >= model_->rowCount())
        return;
    const std::string line = model_->rows().rowCsv(static_cast<std::size_t>(row));
    QGuiApplication::clipboard()->setText(latin1(line));
    // The confirmation stays only until the next refresh that finds form_ stale, which rewrites
    // the status line.
    status_->setText(QStringLiteral("Copied ") +
                     latin1(model_->rows().row(static_cast<std::size_t>(row)).callsign.view()));
}

void ChannelStationsWindow::exportTo(const std::filesystem::path& file) {
    // The export writes the rows last loaded into model_; an empty message means success, and any
    // other message is shown as it came.
    const std::string error = writeStationsCsvFile(file, model_->rows());
    status_->setText(error.empty() ? QStringLiteral("Channel stations exported as CSV")
                                   : latin1(error));
}

std::filesystem::path ChannelStationsWindow::exportFile() const {
    // The suggested file sits in exportFolder_, under the name form_ makes with texts_.
    return exportFolder_ / form_.exportFileName(texts_);
}

void ChannelStationsWindow::chooseExportFile() {
    // decodeName and encodeName convert between the file system's byte names and QString, so a
    // chosen name gets back to the same bytes.
    auto* dialog = new QFileDialog(this, QStringLiteral("Export Channel Stations as CSV"),
                                   QFile::decodeName(exportFile().string().c_str()),
                                   QStringLiteral("CSV files (*.csv)"));
    dialog->setObjectName("exportStationsDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // open() leaves the dialog non-modal; WA_DeleteOnClose frees it once closed, and only a chosen
    // file reaches exportTo.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        exportTo(std::filesystem::path(QFile::encodeName(file).toStdString()));
    });
    dialog->open();
}

}  // namespace bremora::gui
