// Painting follows what is seen: a second in which neither the status text nor the busy
// figures change repaints nothing, and a change repaints only what shows it.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "gui/graphs/graph_panel.h"
#include "gui/widgets/line_list.h"
#include "gui/widgets/repaint_pacer.h"
#include "gui/windows/main_window.h"
#include "support/agw_frame.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

// Counts the paint events of the widgets it watches, and the area of the last one.
class PaintCounter : public QObject {
  public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int paints(QObject* widget) const {
        const auto found = paints_.find(widget);
        return found == paints_.end() ? 0 : found->second;
    }
    int total() const {
        int sum = 0;
        for (const auto& [widget, count] : paints_)
            sum += count;
        return sum;
    }
    QRect lastArea(QObject* widget) const { return areas_.value(widget); }
    void reset() {
        paints_.clear();
        areas_.clear();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_[watched];
            areas_[watched] = static_cast<QPaintEvent*>(event)->rect();
        }
        return false;
    }

  private:
    std::map<QObject*, int> paints_;
    QHash<QObject*, QRect> areas_;
};

class MainWindowRepaintTest : public testing::ClockedMainWindowTest {
  protected:
    MainWindowRepaintTest() : ClockedMainWindowTest({2026, 12, 13, 12, 0, 5}) {}
    void SetUp() override {
        ClockedMainWindowTest::SetUp();
        startWindow("CALLSIGN=G4ABC\r\nCOMMS=NONE\r\n");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->setStatus("Connected to 127.0.0.1:8000");
        window->form().timer2Tick();
        settle();
        for (QWidget* widget : window->findChildren<QWidget*>())
            counter.watch(widget);
        counter.watch(window.get());
        counter.reset();
    }

    // Past the pacer's next frame and the paints it asks for.
    static void settle() { QTest::qWait(3 * RepaintPacer::kFrameIntervalMs); }

    // One second on the clock as the window's timer sees it, the link saying the same.
    void quietSecond() {
        clock.advance(1);
        window->form().timer2Tick();
        window->setStatus("Connected to 127.0.0.1:8000");
        settle();
    }

    PaintCounter counter;
};

TEST_F(MainWindowRepaintTest, SecondsWithTheSameStatusAndBusyFiguresRepaintNothing) {
    for (int second = 0; second < 5; ++second)
        quietSecond();
    EXPECT_EQ(counter.total(), 0);
}

TEST_F(MainWindowRepaintTest, ANewStatusTextRepaintsTheStatusLineAlone) {
    window->setStatus("Connection error AGW");
    settle();
    EXPECT_EQ(counter.paints(window->statusLabel()), 1);
    EXPECT_EQ(counter.total(), 1);
    EXPECT_EQ(window->statusLabel()->text(), "Connection error AGW");
}

TEST_F(MainWindowRepaintTest, APacketRepaintsItsMarkNotTheWholeGraph) {
    window->form().agwLink().dataArrived(testing::agwFrameBytes(
        'U', " 1:Fm G4XYZ-9 To APRS Via WIDE2-1 <UI pid=F0 Len=5 >[12:00:06]\r>test\r"));
    settle();
    GraphPanel* distribution = window->panel("Picture4");
    ASSERT_NE(distribution, nullptr);
    ASSERT_EQ(counter.paints(distribution), 1);
    const QRect area = counter.lastArea(distribution);
    EXPECT_LT(area.width(), distribution->width() / 4);
    // The day graph shows nothing new until the minute is stored.
    EXPECT_EQ(counter.paints(window->panel("Picture1")), 0);
}

TEST_F(MainWindowRepaintTest, ALoadObjectWhoseLineReadsAsBeforeChangesNoList) {
    const auto hearLoadObject = [this](const std::string& time, const std::string& count) {
        window->form().agwLink().dataArrived(testing::agwFrameBytes(
            'U', " 1:Fm G4XYZ-9 To APRS Via WIDE2-2 <UI pid=F0 Len=49 >[12:00:06]\r;BREMORA  *" +
                     time + "z5241.00N/00230.00W? " + count + " In 10 Minutes\r"));
        settle();
    };
    hearLoadObject("111654", "12");
    LineList* list = window->monitorList();
    ASSERT_EQ(list->count(), 1);
    counter.reset();
    QSignalSpy inserted(&list->lines(), &LineListModel::rowsInserted);
    QSignalSpy changed(&list->lines(), &LineListModel::dataChanged);

    // Another object of the station with the same count: a new status text, the same line.
    hearLoadObject("112654", "12");
    EXPECT_EQ(counter.paints(window->statusLabel()), 1);
    EXPECT_EQ(counter.paints(list->viewport()), 0);
    EXPECT_EQ(inserted.count() + changed.count(), 0);
    EXPECT_EQ(list->count(), 1);

    // A new count is a new line.
    hearLoadObject("113654", "15");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->line(1), QStringLiteral("G4XYZ-9    15"));
    EXPECT_GE(counter.paints(list->viewport()), 1);
}

TEST_F(MainWindowRepaintTest, AProbeWhoseLineReadsAsBeforeChangesNoList) {
    const auto hearProbe = [this] {
        window->form().agwLink().dataArrived(testing::agwFrameBytes(
            'U',
            " 1:Fm G4XYZ-9 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=36 >[12:00:06]\r"
            "!5241.00N/00230.00W#PHG51304/Probe\r"));
        settle();
    };
    hearProbe();
    LineList* list = window->probeList();
    ASSERT_EQ(list->count(), 1);
    const QString line = list->line(0);
    counter.reset();
    QSignalSpy changed(&list->lines(), &LineListModel::dataChanged);

    // A quarter of an hour later the next of four probes an hour: still 100 %.
    clock.advance(15 * 60);
    hearProbe();
    EXPECT_EQ(window->form().probeTable().stations()[0].actual, 2);
    EXPECT_EQ(list->line(0), line);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(counter.paints(list->viewport()), 0);
}

}  // namespace
}  // namespace bremora::gui
