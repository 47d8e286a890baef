// A region: three stations on three program folders, one Prometheus scraping them with
// the shipped configuration (only its targets changed), and a central Prometheus
// federating from it. The central one tells the stations apart by the callsign each
// station names itself with, and answers every query of the shipped Grafana dashboard.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gui/program/headless_station.h"
#include "peer/direwolf_peer.h"
#include "peer/prometheus_peer.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

using testing::waitFor;

std::string monitorFrame(const std::string& from, const std::string& info,
                         const std::string& via = "WIDE1-1,WIDE2-1") {
    return testing::agwFrameBytes('U', " 1:Fm " + from + " To APRS Via " + via +
                                           " <UI pid=F0 Len=" + std::to_string(info.size()) +
                                           " >[12:00:00]\r" + info + "\r");
}

struct RegionStation {
    const char* callsign;
    const char* comms;  // its packet source: its link is down, nobody serves it
    int frames;         // frames it hears
};

constexpr RegionStation kStations[] = {
    {"G4NRT-10", "AGW", 3},
    {"M0EST-10", "KISS", 5},
    {"G7WST-10", "NONE", 7},
};

// Every query of the dashboard, as Grafana sends it with all stations chosen.
std::vector<std::string> dashboardQueries() {
    QFile file(QStringLiteral(BREMORA_SHARE_DIR "/grafana/bremora-dashboard.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject dashboard = QJsonDocument::fromJson(file.readAll()).object();
    std::vector<std::string> queries;
    for (const QJsonValue panel : dashboard.value("panels").toArray()) {
        for (const QJsonValue target : panel.toObject().value("targets").toArray()) {
            QString expression = target.toObject().value("expr").toString();
            expression.replace(QStringLiteral("$station"), QStringLiteral(".+"));
            expression.replace(QStringLiteral("$__range"), QStringLiteral("1h"));
            queries.push_back(expression.toStdString());
        }
    }
    const QJsonArray variables = dashboard.value("templating").toObject().value("list").toArray();
    for (const QJsonValue variable : variables) {
        const QString query = variable.toObject().value("definition").toString();
        // label_values(metric, label) lists the label's values of that metric.
        if (query.startsWith(QStringLiteral("label_values(")))
            queries.push_back(query.mid(13).section(',', 0, 0).toStdString());
    }
    return queries;
}

class RegionPrometheusTest : public testing::ProgramFolderTest {
  protected:
    void TearDown() override {
        central.stop();
        regional.stop();
        stations.clear();
        ProgramFolderTest::TearDown();
    }

    testing::FakeClock clock{{2026, 12, 13, 12, 0, 5}};
    std::ostringstream log;
    std::vector<std::unique_ptr<gui::HeadlessStation>> stations;
    testing::PrometheusPeer regional;
    testing::PrometheusPeer central;
};

TEST_F(RegionPrometheusTest, TheCentralPrometheusTellsTheStationsApartByCallsign) {
    std::vector<std::uint16_t> ports;
    for (const RegionStation& setup : kStations) {
        const auto programFolder = folder / setup.callsign;
        std::filesystem::create_directories(programFolder);
        ports.push_back(testing::freeLoopbackPort());
        std::ofstream(programFolder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=" << setup.callsign << "\r\nCOMMS=" << setup.comms
            << "\r\nAGW_WINSOCK_PORT=" << testing::freeLoopbackPort()
            << "\r\nKISS_ADDRESS=127.0.0.1:" << testing::freeLoopbackPort()
            << "\r\nSTATUS_LISTEN=127.0.0.1:" << ports.back() << "\r\n";
        stations.push_back(std::make_unique<gui::HeadlessStation>(
            programFolder, gui::HeadlessStation::Options{&clock, &log}));
        stations.back()->startUp();
        ASSERT_EQ(stations.back()->statusServer().port(), ports.back()) << log.str();
        for (int i = 0; i < setup.frames; ++i)
            stations.back()->form().agwLink().dataArrived(
                monitorFrame("G4S" + std::string(1, static_cast<char>('A' + i)) + "-9",
                             ">status " + std::to_string(i)));
    }
    // A probe, so that the probe reliability has a series too.
    stations[0]->form().agwLink().dataArrived(
        monitorFrame("N0PRB-1", "=5241.00N/00230.00W#PHG50304/Probe Enabled"));

    ASSERT_TRUE(regional.startShipped(ports)) << regional.log();
    ASSERT_TRUE(central.startFederating(regional.port())) << central.log();
    // The shipped job scrapes every 15 s, the central one federates every second.
    ASSERT_TRUE(waitFor([&] { return central.query("count(bremora_station_info)") == 3.0; }, 40000))
        << regional.log() << central.log();

    const auto counted = central.queryAll(
        "bremora_packets_counted_total * on(job, instance) group_left(callsign) "
        "bremora_station_info");
    ASSERT_TRUE(counted);
    ASSERT_EQ(counted->size(), 3);
    std::map<std::string, std::pair<double, std::string>> byCallsign;
    for (const QJsonValue series : *counted) {
        const QJsonObject labels = series.toObject().value("metric").toObject();
        byCallsign[labels.value("callsign").toString().toStdString()] = {
            series.toObject().value("value").toArray().at(1).toString().toDouble(),
            labels.value("instance").toString().toStdString()};
        // The regional job's labels, kept through the federation.
        EXPECT_EQ(labels.value("job").toString(), "bremora");
    }
    for (std::size_t i = 0; i < std::size(kStations); ++i) {
        SCOPED_TRACE(kStations[i].callsign);
        const auto found = byCallsign.find(kStations[i].callsign);
        ASSERT_NE(found, byCallsign.end());
        EXPECT_EQ(found->second.first, kStations[i].frames + (i == 0 ? 1 : 0));
        EXPECT_EQ(found->second.second, "127.0.0.1:" + std::to_string(ports[i]));
    }
    EXPECT_EQ(central.query("bremora_frames_heard_total * on(job, instance) group_left(callsign) "
                            "bremora_station_info{callsign=\"M0EST-10\"}"),
              5.0);
    EXPECT_EQ(central.query("bremora_link_up * on(job, instance) group_left(callsign) "
                            "bremora_station_info{callsign=\"M0EST-10\",link=\"kiss\"}"),
              0.0);

    // Every panel of the dashboard gets an answer with series in it, once the regional
    // Prometheus has scraped twice (rates and increases need two samples).
    const std::vector<std::string> queries = dashboardQueries();
    ASSERT_GE(queries.size(), 14u);
    for (const std::string& query : queries) {
        SCOPED_TRACE(query);
        std::optional<QJsonArray> answer;
        EXPECT_TRUE(waitFor(
            [&] {
                answer = central.queryAll(query);
                return answer && !answer->isEmpty();
            },
            40000))
            << (answer ? "no series" : "the query failed");
    }
}

}  // namespace
}  // namespace bremora
