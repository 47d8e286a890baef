// The main window after an hour and a half of mixed traffic through the packet engine
// link with a hand-moved clock: ordinary senders, load objects of other monitor
// stations and probes at several hop counts. Also the README's picture of the window.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gui/graphs/graph_panel.h"
#include "gui/widgets/line_list.h"
#include "gui/widgets/status_line.h"
#include "gui/windows/main_window.h"
#include "support/agw_frame.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

const char* const kSenders[] = {"G4ABC-7", "M0XYZ-9", "G0DEF", "2E0GHI-5", "G7JKL-1"};
const char* const kMonitors[] = {"N0MON-1", "N0MON-2", "N0MON-3"};
const char* const kMonitorPositions[] = {"5241.00N\\00230.00W", "5230.00N\\00150.00W",
                                         "5310.00N\\00305.00W"};

QImage annotated(MainWindow& window);

class MainWindowTrafficTest : public testing::ClockedMainWindowTest {
  protected:
    MainWindowTrafficTest() : ClockedMainWindowTest({2026, 12, 13, 8, 0, 0}) {}
    void SetUp() override {
        ClockedMainWindowTest::SetUp();
        startWindow("CALLSIGN=N0CALL-10\r\nCOMMS=NONE\r\n");
    }

    void hear(const std::string& source, const std::string& via, const std::string& info) {
        const std::string path = via.empty() ? std::string() : " Via " + via;
        window->form().agwLink().dataArrived(testing::agwFrameBytes(
            'U', " 1:Fm " + source + " To APRS" + path + " <UI pid=F0 Len=" +
                     std::to_string(info.size()) + " >[08:00:00]\r" + info + "\r"));
    }

    // One minute: a load that swells towards the middle of the run, spread over the
    // seconds; every tenth minute the monitor stations' load objects; probes of four
    // stations at 0 to 3 hops every 15 minutes.
    void runMinute(int minute, bool close) {
        clock.setTime(8 + minute / 60, minute % 60, 5);
        window->form().timer2Tick();  // arms the roll-over
        const int packets = 2 + (minute * 7) % 9 + (minute > 40 && minute < 70 ? 8 : 0);
        for (int i = 0; i < packets; ++i) {
            clock.setTime(8 + minute / 60, minute % 60, (i * 53 + minute) % 56);
            hear(kSenders[(i + minute) % 5], "WIDE2-1", "!5241.00N/00230.00W-Demo station");
        }
        if (minute % 10 == 9) {
            for (int m = 0; m < 3; ++m) {
                hear(kMonitors[m], "WIDE2-1",
                     std::string(";BREMORA  *111654z") + kMonitorPositions[m] + "? " +
                         std::to_string(20 + 9 * m + minute % 7) + " In 10 Minutes");
            }
        }
        const char* probeVia[] = {"", "N0DIG-2*", "N0DIG-2*,N0DIG-3*",
                                  "N0DIG-2*,N0DIG-3*,N0DIG-4*"};
        for (int s = 0; s < 4; ++s) {
            if (minute % 15 == s)
                hear("PRB" + std::to_string(s + 1) + "-1", probeVia[s],
                     "=5241.00N/00230.00W#PHG50304/Probe Enabled");
        }
        window->form().timer2Tick();
        if (!close)
            return;
        clock.setTime(8 + minute / 60, minute % 60, 57);
        window->form().timer2Tick();
    }
};

TEST_F(MainWindowTrafficTest, AnHourAndAHalfOfTrafficFillsEveryPanel) {
    for (int minute = 0; minute < 96; ++minute)
        runMinute(minute, true);
    runMinute(96, false);
    window->show();
    QTest::qWait(100);  // the lists and the status line follow at the display's pace

    EXPECT_EQ(window->monitorList()->count(), 27);  // three stations, nine rounds
    EXPECT_EQ(window->probeList()->count(), 4);
    EXPECT_TRUE(window->statusLabel()->text().contains(QStringLiteral("Demo station")));
    EXPECT_GT(window->form().loadCounter().minuteBusyPercent(), 0.0);

    if (const char* dir = std::getenv("BREMORA_SCREENSHOT_DIR")) {
        const QString folder = QString::fromLocal8Bit(dir);
        EXPECT_TRUE(window->grab().save(folder + "/main-window.png"));
        EXPECT_TRUE(annotated(*window).save(folder + "/main-window-annotated.png"));
    }
}

// The README's "Reading the main window": the window with a numbered mark on each part
// that its glossary explains, in the order of the list there.
QImage annotated(MainWindow& window) {
    const QWidget* parts[] = {window.rxLamp(),           window.panel("Picture1"),
                              window.panel("Picture8"),  window.panel("Picture4"),
                              window.panel("Picture5"),  window.monitorList(),
                              window.mapDisplayButton(), window.colourButton(),
                              window.probeList(),        window.statusLabel()};
    const qreal scale = 2;
    QImage image = window.grab().toImage().scaled(window.size() * scale, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    const int radius = 12;
    int number = 1;
    for (const QWidget* part : parts) {
        // Inside a part's top right corner; above a button, on the narrow lamp, in a
        // list's bottom corner clear of its lines.
        const QRect place(part->mapTo(&window, QPoint(0, 0)) * scale, part->size() * scale);
        QPoint centre(place.right() - radius - 3, place.top() + radius + 3);
        if (place.height() < 3 * radius)
            centre = QPoint(place.center().x(), place.top() - radius + 2);
        else if (place.width() < 5 * radius)
            centre = place.center();
        else if (qobject_cast<const LineList*>(part) != nullptr)
            centre = QPoint(place.right() - 2 * radius - 8, place.bottom() - radius - 6);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(200, 0, 40));
        painter.drawEllipse(centre, radius, radius);
        painter.drawText(QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)),
                         Qt::AlignCenter, QString::number(number++));
    }
    return image;
}

}  // namespace
}  // namespace bremora::gui
