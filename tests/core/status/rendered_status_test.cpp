// /status.json and /metrics are served from the bytes built at the last change: every
// change of what they show builds them again, exactly as a fresh build, and a request
// with nothing changed builds nothing.
#include "core/status/rendered_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/status/metrics_text.h"
#include "core/status/status_json.h"
#include "support/agw_frame.h"
#include "support/main_form_test.h"

namespace bremora {
namespace {

using testing::writeFile;

// Builds the AGW 'U' frame bytes of a monitored UI frame on port 0, whose text label is " 1:". Len
// is set from the info length.
std::string monitorFrame(const std::string& from, const std::string& info,
                         const std::string& via = "WIDE2-1") {
    const std::string text = " 1:Fm " + from + " To APRS Via " + via +
                             " <UI pid=F0 Len=" + std::to_string(info.size()) + " >[12:00:00]\r" +
                             info + "\r";
    return testing::agwFrameBytes('U', text, 0);
}

class RenderedStatusTest : public testing::MainFormTestBase {
  protected:
    RenderedStatusTest() : MainFormTestBase({2026, 12, 13, 12, 0, 5}) {}
    // In SetUp, once the test's own program folder exists: built before it, the form would
    // keep its files in the current folder.
    void SetUp() override {
        MainFormTestBase::SetUp();
        // MON_ON_PORT=1 makes frames on port 0 count as packets.
        writeFile(folder / "bremora.ini", "CALLSIGN=G4XYZ-10\r\nMON_ON_PORT=1\r\n");
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->startUp();
        // The first tick comes at 12:00:05, which arms the minute roll-over. That lets the later
        // tick at 12:00:58 close the minute.
        form->timer2Tick();
    }
    // The form's current state and the clock's time, gathered in the form both renderers take.
    StatusSources sources() const {
        return {form->settings(),   form->loadCounter(),     form->monitorStations(),
                form->probeTable(), form->channelStations(), form->liveCounters(),
                clock.now()};
    }
    // Renders straight from the sources, without RenderedStatus, so it can be compared with what
    // RenderedStatus keeps.
    static std::string fresh(RenderedStatus::Render render, const StatusSources& sources) {
        std::string out;
        render(sources, out);
        return out;
    }

    // Each RenderedStatus wraps one render function and counts how many times it has built its
    // bytes.
    RenderedStatus json{renderStatusJson};
    RenderedStatus metrics{renderMetrics};
};

struct Change {
    const char* name;
    std::function<void(MainForm&, testing::FakeClock&)> make;
};

TEST_F(RenderedStatusTest, EveryChangeBuildsAgainAsAFreshBuildAndNothingElseDoes) {
    // Each step changes something the two outputs show, even the repeated sender, the one-second
    // move of the clock, the expiry pass at 12:40 run five times, and the callsign edit.
    const Change changes[] = {
        {"plain frame",
         [](MainForm& f, auto&) { f.agwLink().dataArrived(monitorFrame("G4ABC-9", ">a")); }},
        {"the same sender again",
         [](MainForm& f, auto&) { f.agwLink().dataArrived(monitorFrame("G4ABC-9", ">b")); }},
        {"load object",
         [](MainForm& f, auto&) {
             f.agwLink().dataArrived(monitorFrame(
                 "M0MON", ";BREMORA  *111654z5241.00N/00230.00W? 12 In 10 Minutes", "WIDE2-2"));
         }},
        {"the load object's new count",
         [](MainForm& f, auto&) {
             f.agwLink().dataArrived(monitorFrame(
                 "M0MON", ";BREMORA  *111654z5241.00N/00230.00W? 13 In 10 Minutes", "WIDE2-2"));
         }},
        {"probe",
         [](MainForm& f, auto&) {
             f.agwLink().dataArrived(
                 monitorFrame("N0PRB-1", "=5241.00N/00230.00W#PHG50304/Probe", "MB7UK*,WIDE2-1"));
         }},
        {"a second later", [](MainForm&, testing::FakeClock& c) { c.advance(1); }},
        {"the minute closes",
         [](MainForm& f, testing::FakeClock& c) {
             c.setTime(12, 0, 58);
             f.timer2Tick();
         }},
        {"the expiry pass",
         [](MainForm& f, testing::FakeClock& c) {
             c.setTime(12, 40, 0);
             for (int i = 0; i < 5; ++i)
                 f.reaperTimerTick();
         }},
        {"the link comes up", [](MainForm& f, auto&) { f.agwLink().connected(); }},
        {"the callsign changes",
         [](MainForm& f, auto&) { f.changeConfig("CALLSIGN=", "G4XYZ-11", true); }},
    };
    // Both are built once before the loop, so each case measures only the builds its own change
    // causes.
    json.bytes(sources());
    metrics.bytes(sources());
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The build counts are taken before the change, so exactly one more build is expected for
        // each output.
        const std::uint64_t jsonBuilds = json.builds();
        const std::uint64_t metricsBuilds = metrics.builds();
        change.make(*form, clock);
        const StatusSources now = sources();
        // The bytes after a change must be identical to a fresh render of the same sources, not
        // just rebuilt.
        EXPECT_EQ(json.bytes(now), fresh(renderStatusJson, now));
        EXPECT_EQ(metrics.bytes(now), fresh(renderMetrics, now));
        EXPECT_EQ(json.builds(), jsonBuilds + 1);
        EXPECT_EQ(metrics.builds(), metricsBuilds + 1);
        // Asked again within the second: the same bytes, not built again.
        EXPECT_EQ(json.bytes(now), fresh(renderStatusJson, now));
        // The second request within the same second must give the same bytes without rebuilding.
        EXPECT_EQ(json.builds(), jsonBuilds + 1);
        EXPECT_EQ(metrics.builds(), metricsBuilds + 1);
    }
}

}  // namespace
}  // namespace bremora
