/*
 * Shows the history form's graph for the chosen span. The form draws onto canvas_, whose change
 * callback repaints the graph view, and the chooser calls showSpan after each span change. Mouse
 * moves over the view go back through hoverAt to the form's hover text. minuteWritten lets the
 * form take the new minute, then retitles. Export runs through a self-deleting save dialog; the
 * form writes the CSV and returns any error for the status line.
 */
#include "gui/windows/history_window.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/history/history_graph.h"
#include "gui/graphs/accessible_drawing.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/span_chooser.h"

namespace bremora::gui {

namespace {

// Paints the canvas and reports where the mouse is, in twips.
class HistoryGraphView : public QWidget {
  public:
    // Parented to the window and holding references to it and its canvas, so neither is destroyed
    // before the view.
    HistoryGraphView(const QtCanvas& canvas, HistoryWindow& window)
        : QWidget(&window), canvas_(canvas), window_(window) {
        setObjectName("historyGraph");
        // Fixed at the canvas size, so paintEvent draws the image at scale 1.
        setFixedSize(px(kHistoryGraphWidth), px(kHistoryGraphHeight));
        // Tracking is on so that moves arrive without a button held.
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, canvas_.image());
        canvas_.paintTexts(painter, QPointF(0, 0), 1.0, 1.0, rect());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Converts pixel x to twips by multiplying by kTwipsPerPixel, the unit the form's hover
        // text expects.
        window_.hoverAt(event->position().x() * kTwipsPerPixel);
    }

  private:
    const QtCanvas& canvas_;
    HistoryWindow& window_;
};

// The span kinds the chooser offers, in this order.
constexpr HistorySpanKind kKinds[] = {HistorySpanKind::Day, HistorySpanKind::Week,
                                      HistorySpanKind::Month, HistorySpanKind::Year};

}  // namespace

// canvas_ is declared before form_, so it is built first and the form gets a reference to a live
// canvas.
HistoryWindow::HistoryWindow(HistoryRecorder& recorder, const Clock& clock,
                             std::filesystem::path exportFolder, QWidget* parent)
    : QDialog(parent),
      exportFolder_(std::move(exportFolder)),
      canvas_(kHistoryGraphWidth, kHistoryGraphHeight, QColor(255, 255, 255)),
      form_(recorder, clock, canvas_) {
    setObjectName("FormHistory");
    setWindowTitle(QStringLiteral("Bremora - History"));
    setAttribute(Qt::WA_DeleteOnClose);

    spans_ = new SpanChooser(
        kKinds, SpanChooser::formOf(form_), [this] { showSpan(); }, this);
    auto* exportButton = new QPushButton(QStringLiteral("Export CSV..."), this);
    exportButton->setObjectName("exportButton");

    auto* graph = new HistoryGraphView(canvas_, *this);
    describeDrawing(graph, QAccessible::Chart, QStringLiteral("History graph"), [this] {
        return latin1(form_.title() + ": " + historySummaryText(form_.figures()));
    });
    // Any change the form makes to the canvas schedules a repaint of the view. The view is owned
    // by this window.
    canvas_.setOnChange([graph] { graph->update(); });
    hover_ = new QLabel(this);
    hover_->setObjectName("hoverLabel");
    hover_->setTextFormat(Qt::PlainText);
    status_ = new QLabel(this);
    status_->setObjectName("statusLabel");
    status_->setTextFormat(Qt::PlainText);

    auto* controls = new QHBoxLayout;
    controls->addWidget(spans_, 1);
    controls->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(graph);
    layout->addWidget(hover_);
    layout->addWidget(status_);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(exportButton, &QPushButton::clicked, this, &HistoryWindow::exportCsv);
    showSpan();
}

QComboBox* HistoryWindow::spanChoice() const {
    return spans_->kindChoice();
}

QLabel* HistoryWindow::titleLabel() const {
    return spans_->titleLabel();
}

void HistoryWindow::minuteWritten() {
    form_.minuteWritten();
    // Retitles after the form takes the minute. Clearing the hover text drops figures the new
    // graph may no longer match.
    showSpan();
}

void HistoryWindow::showSpan() {
    spans_->showSpan();
    // The hover text belongs to the graph before the change, so it is cleared.
    hover_->clear();
}

void HistoryWindow::hoverAt(double xTwips) {
    hover_->setText(latin1(form_.hoverText(xTwips)));
}

void HistoryWindow::exportCsv() {
    const std::filesystem::path start = exportFolder_ / form_.exportFileName();
    auto* dialog =
        new QFileDialog(this, QStringLiteral("Export History as CSV"),
                        QFile::decodeName(start.c_str()), QStringLiteral("CSV files (*.csv)"));
    dialog->setObjectName("exportHistoryCsvDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        const std::string error =
            form_.exportCsv(std::filesystem::path(QFile::encodeName(file).toStdString()));
        // An empty error string means the file was written.
        status_->setText(error.empty() ? QStringLiteral("Exported as CSV") : latin1(error));
    });
    dialog->open();
}

}  // namespace bremora::gui
