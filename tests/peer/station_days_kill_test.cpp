// The day's Channel Stations survive a kill: the headless program hears a real
// direwolf, keeps the stations at the minute's roll-over, is killed (no orderly stop)
// and started again, and counts on from the kept figures. It waits on the wall clock
// for a roll-over (up to two minutes), so it runs with a longer time limit. Both runs
// keep a clock of today's date set by libfaketime, well away from midnight, so the day
// cannot end under the test whenever it runs.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_test_support.h"
#include "peer/direwolf_suite_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::waitFor;

// The columns of a row as queryRows joins them.
std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> columns(1);
    for (const char c : row) {
        if (c == '|')
            columns.emplace_back();
        else
            columns.back() += c;
    }
    return columns;
}

class StationDaysKillTest : public testing::DirewolfSuiteTest {
  protected:
    // Starts the program on a clock running from `time` of today (UTC).
    void start(QProcess& program, const char* time) {
        const std::chrono::year_month_day today{
            std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
        char clock[32];
        std::snprintf(clock, sizeof clock, "@%04d-%02u-%02u %s", int(today.year()),
                      unsigned(today.month()), unsigned(today.day()), time);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("TZ", "UTC");
        environment.insert("LD_PRELOAD", BREMORA_FAKETIME_LIBRARY);
        environment.insert("FAKETIME", QString::fromLatin1(clock));
        environment.insert("BREMORA_HOME", QString::fromStdString(folder.string()));
        environment.insert("WINEPREFIX", QString::fromStdString((folder / "no-wine").string()));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(BREMORA_EXECUTABLE), {QStringLiteral("--headless")});
        ASSERT_TRUE(program.waitForStarted(5000));
    }

    // Until its monitor line shows `text` heard; false when the program ended first.
    bool heard(QProcess& program, std::string& out, const std::string& text, int ms) {
        return waitFor(
                   [&] {
                       out += program.readAll().toStdString();
                       return program.state() != QProcess::Running ||
                              out.find(text) != std::string::npos;
                   },
                   ms) &&
               out.find(text) != std::string::npos;
    }

    // The heard stations' rows; the program's own probe, heard back, aside.
    std::vector<std::string> stations() const {
        return testing::queryRows(
            folder / kHistoryFileName,
            "SELECT station, frames, digipeated, duplicates, airtime_seconds, "
            "path, most_hops, first_heard, last_heard FROM station_days WHERE station != "
            "'G4XBR-5' ORDER BY station");
    }
};

TEST_F(StationDaysKillTest, TheDaysStationsAreKeptAtTheRollOverAndSurviveAKill) {
    QProcess first;
    start(first, "12:00:00");
    std::string out;
    // Heard as the network carries it: the tracker's frame, then its copy from a fill-in
    // digipeater that put its own callsign for WIDE1-1; and a fixed station heard direct.
    const std::vector<std::string> traffic = {
        "G4XYZ-9>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W>tracker on the move",
        "G4XYZ-9>APRS,MB7UH-1*,WIDE2-1:!5241.00N/00230.00W>tracker on the move",
        "M0ABC-7>APRS,WIDE2-2:>fixed station"};
    // The link comes up within seconds; until it does, nothing is heard.
    ASSERT_TRUE(waitFor(
        [&] {
            EXPECT_TRUE(peer->hear({traffic[2]}));
            return heard(first, out, ">fixed station", 3000);
        },
        30000))
        << out;
    ASSERT_TRUE(peer->hear({traffic[0], traffic[1]}));
    ASSERT_TRUE(heard(first, out, "Via MB7UH-1", 20000)) << out;

    // The roll-over falls in seconds 57 to 59 of a minute armed in its seconds 2 to 9.
    std::vector<std::string> kept;
    ASSERT_TRUE(waitFor(
        [&] {
            out += first.readAll().toStdString();
            kept = stations();
            return kept.size() == 2 && kept[0].starts_with("G4XYZ-9|1|0|1|");
        },
        125000))
        << out << (kept.empty() ? "" : kept[0]);
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    const std::vector<std::string> tracker = fields(kept[0]);
    ASSERT_EQ(tracker.size(), 9u);
    EXPECT_GT(std::stod(tracker[4]), 0.2);  // two frames of some 60 bytes at 1200 baud
    EXPECT_EQ(tracker[5], "WIDE1-1,WIDE2-1");
    EXPECT_EQ(tracker[6], "1");
    EXPECT_TRUE(kept[1].starts_with("M0ABC-7|")) << kept[1];

    // Started again: the tracker's next frame counts on from the kept day.
    QProcess second;
    start(second, "12:10:00");
    out.clear();
    ASSERT_TRUE(waitFor(
        [&] {
            EXPECT_TRUE(
                peer->hear({"G4XYZ-9>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W>tracker again"}));
            return heard(second, out, ">tracker again", 3000);
        },
        30000))
        << out;
    second.terminate();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    const std::vector<std::string> after = stations();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], kept[1]);  // not heard since: as kept
    const std::vector<std::string> again = fields(after[0]);
    ASSERT_EQ(again.size(), 9u);
    EXPECT_EQ(again[0] + "|" + again[1] + "|" + again[2] + "|" + again[3], "G4XYZ-9|2|0|1");
    EXPECT_GT(std::stod(again[4]), std::stod(tracker[4]));
    EXPECT_EQ(again[7], tracker[7]);  // first heard in the first run
    EXPECT_GE(again[8], tracker[8]);
}

}  // namespace
}  // namespace bremora
