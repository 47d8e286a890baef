/*
 * Builds the Debug window from fixed twip rectangles: three sunken panels of captions and value
 * labels, and a status frame along the bottom. The whole client area is then made to scale from
 * that drawn size. The setters pass core text through debugFieldText or debugCounterTexts, then
 * latin1, into the labels kept at construction. The window deletes itself on close; Enter and
 * Escape close it.
 */
#include "gui/windows/debug_window.h"

#include <QFrame>
#include <QLabel>

#include "core/probe/debug_texts.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"
#include "gui/widgets/scaled_layout.h"
#include "gui/windows/dialog_keys.h"

namespace bremora::gui {

namespace {

constexpr int kClientWidthTwips = 6735;
constexpr int kStatusHeightTwips = 255;
// Counters panel top 2040 plus its height 1335, a 60-twip gap, then the status bar: 3690 twips in
// all.
constexpr int kClientHeightTwips = 2040 + 1335 + 60 + kStatusHeightTwips;

// Rectangles are in twips relative to `parent`; twipRect turns them into pixels.
QFrame* makePanel(QWidget* parent, QRect placeTwips) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    return panel;
}

// Every field shows text from the air: plain text only.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect placeTwips) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    return label;
}

}  // namespace

DebugWindow::DebugWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form4");
    setWindowTitle(QStringLiteral("Debug"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    resize(px(kClientWidthTwips), px(kClientHeightTwips));

    QFrame* raw = makePanel(this, QRect(120, 120, 6495, 855));
    makeLabel(raw, "Label2", QStringLiteral("RAW PHGR Packet"), QRect(120, 0, 3000, 240));
    label1_ = makeLabel(raw, "Label1", {}, QRect(120, 240, 10095, 495));

    QFrame* decoded = makePanel(this, QRect(120, 1080, 6495, 855));
    makeLabel(decoded, "Label3", QStringLiteral("Decoded Data"), QRect(120, 0, 3000, 240));
    label4_ = makeLabel(decoded, "Label4", {}, QRect(120, 240, 6375, 495));
    // Long decoded texts take the field's second line rather than being cut.
    label1_->setWordWrap(true);
    label4_->setWordWrap(true);

    QFrame* counters = makePanel(this, QRect(120, 2040, 6495, 1335));
    const char* captions[] = {"Expected # of Probes", "Probe Received", "Actual # of probes",
                              "Reliability", "Hour Start Time"};
    const char* captionNames[] = {"Label5", "Label7", "Label9", "Label11", "Label13"};
    const char* valueNames[] = {"Label6", "Label8", "Label10", "Label12", "Label14"};
    // The caption, caption-name and value-name arrays each hold five entries, matching counters_,
    // and are indexed together. Each row sits 240 twips below the one before, from the panel's
    // top.
    for (std::size_t row = 0; row < counters_.size(); ++row) {
        const int y = 240 * static_cast<int>(row);
        makeLabel(counters, captionNames[row], QString::fromLatin1(captions[row]),
                  QRect(120, y, 1935, 240));
        counters_[row] = makeLabel(counters, valueNames[row], {}, QRect(2160, y, 4200, 240));
    }

    auto* status = new QFrame(this);
    status->setObjectName("StatusBar1");
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setAccessibleName(QStringLiteral("Status bar"));
    // Placed from height() after the resize, so the status frame lies along the bottom edge at the
    // drawn size.
    status->setGeometry(0, height() - px(kStatusHeightTwips), width(), px(kStatusHeightTwips));
    // Called after every child is placed, with the drawn size as the scale base.
    makeScalable(this, size());
}

void DebugWindow::setRawPacket(const std::string& text) {
    label1_->setText(latin1(debugFieldText(text)));
}

void DebugWindow::setDecoded(const std::string& text) {
    label4_->setText(latin1(debugFieldText(text)));
}

void DebugWindow::setCounters(const ProbeDebugCounters& counters) {
    const auto texts = debugCounterTexts(counters);
    for (std::size_t row = 0; row < texts.size(); ++row)
        counters_[row]->setText(latin1(texts[row]));
}

// Enter and Escape both close the window. Enter would click a focused push button instead, and any
// other key goes on to QWidget.
void DebugWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleDialogKeys(
            this, event, [this] { close(); }, [this] { close(); }))
        QWidget::keyPressEvent(event);
}

}  // namespace bremora::gui
