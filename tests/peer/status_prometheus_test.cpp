// A headless station against a real direwolf, its status port scraped every second by a
// real Prometheus: what Prometheus stores is what the station counted.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "gui/program/headless_station.h"
#include "peer/direwolf_suite_test.h"
#include "peer/http_client.h"
#include "peer/prometheus_peer.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using testing::waitFor;

class StatusPrometheusTest : public testing::DirewolfSuiteTest {};

TEST_F(StatusPrometheusTest, PrometheusStoresTheCountsAndTheBusyShareOfTheStation) {
    setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    const std::uint16_t statusPort = testing::freeLoopbackPort();
    std::ofstream(folder / "bremora.ini", std::ios::binary | std::ios::app)
        << "STATUS_LISTEN=127.0.0.1:" << statusPort << "\r\n";
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 5}};
    std::ostringstream log;
    gui::HeadlessStation station(folder, {&clock, &log});
    station.startUp();
    ASSERT_EQ(station.statusServer().port(), statusPort) << log.str();
    ASSERT_TRUE(waitFor([&] { return station.form().liveCounters().linkUp(); }, 10000))
        << log.str();

    testing::PrometheusPeer prometheus;
    ASSERT_TRUE(prometheus.start(statusPort)) << prometheus.log();
    ASSERT_TRUE(waitFor([&] { return prometheus.query("up{job=\"bremora\"}") == 1.0; }, 30000))
        << prometheus.log();
    // The station names itself: no label of the scrape's own is needed to find it.
    EXPECT_EQ(prometheus.query("bremora_link_up{kind=\"agw\"} * on(job, instance) "
                               "group_left(callsign) bremora_station_info{callsign=\"G4XBR-5\","
                               "link=\"agw\",channel=\"0\",version=\"" BREMORA_VERSION "\"}"),
              1.0);

    const std::vector<std::string> packets = {
        "G4ABC-9>APRS,WIDE2-1:!5241.00N/00230.00W-one", "M0DEF>APRS:>two", "G4ABC-9>APRS:>three",
        "G7GHI-1>APRS,WIDE1-1:>a somewhat longer status text four"};
    ASSERT_TRUE(peer->hear(packets));
    const auto counted = [&] { return station.form().liveCounters().packetsCounted(); };
    ASSERT_TRUE(waitFor([&] { return counted() == packets.size(); }, 20000)) << log.str();
    // The minute closes with all four in it.
    clock.setTime(12, 0, 58);
    ASSERT_TRUE(
        waitFor([&] { return station.form().loadCounter().minuteStore()[720].filled; }, 5000));
    const double airtime = station.form().liveCounters().airtimeSeconds();

    const auto stored = [&] {
        return prometheus.query("bremora_packets_counted_total") == 4.0 &&
               prometheus.query("bremora_packets_last_minute") == 4.0;
    };
    ASSERT_TRUE(waitFor(stored, 20000)) << prometheus.log();
    EXPECT_EQ(prometheus.query("bremora_frames_heard_total"), 4.0);
    const auto stationAirtime = prometheus.query("bremora_airtime_seconds_total");
    ASSERT_TRUE(stationAirtime);
    // Written to the microsecond.
    EXPECT_NEAR(*stationAirtime, airtime, 5e-7);
    // None of them repeated or heard twice: all of it is direct.
    EXPECT_NEAR(
        prometheus.query("bremora_airtime_class_seconds_total{class=\"direct\"}").value_or(-1.0),
        airtime, 5e-7);
    EXPECT_EQ(prometheus.query("sum(bremora_airtime_class_seconds_total{class!=\"direct\"})"), 0.0);
    // Four short frames at 1200 bit/s: somewhere near a second of the minute.
    EXPECT_GT(airtime, 0.5);
    EXPECT_LT(airtime, 2.0);
    const auto busy = prometheus.query("bremora_channel_busy_ratio{window=\"1m\"}");
    ASSERT_TRUE(busy);
    // Kept per minute in hundredths of a percent.
    EXPECT_NEAR(*busy, airtime / 60.0, 0.00005);

    // The scrape passes Prometheus's own checker.
    const testing::HttpReply scrape = testing::httpRequest(statusPort, "GET", "/metrics");
    ASSERT_EQ(scrape.status, 200);
    EXPECT_EQ(testing::promtoolCheckMetrics(scrape.body), "");
    prometheus.stop();
    unsetenv("WINEPREFIX");
}

}  // namespace
}  // namespace bremora
