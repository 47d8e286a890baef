// A full Channel Stations table drops the station a walk from its start would find
// quietest: the same station, in the same order, as before the table kept its quietest
// per block. Checked against that walk over scripts that drop thousands of stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/channel/channel_stations.h"
#include "core/decode/heard_frame.h"

namespace bremora {
namespace {

// The table as a walk kept it: the first of the quietest goes, the last row fills its place.
class WalkedTable {
  public:
    void hear(const std::string& callsign, double airtime) {
        auto found = places_.find(callsign);
        if (found == places_.end()) {
            if (rows_.size() == ChannelStations::kCapacity) {
                const auto quietest = std::min_element(
                    rows_.begin(), rows_.end(),
                    [](const Row& a, const Row& b) { return a.airtime < b.airtime; });
                dropped_.push_back(quietest->callsign);
                places_.erase(quietest->callsign);
                if (quietest + 1 != rows_.end()) {
                    places_[rows_.back().callsign] =
                        static_cast<std::size_t>(quietest - rows_.begin());
                    *quietest = rows_.back();
                }
                rows_.pop_back();
            }
            rows_.push_back({callsign, 0.0});
            found = places_.emplace(callsign, rows_.size() - 1).first;
        }
        rows_[found->second].airtime += airtime > 0.0 ? airtime : 0.0;
    }

    struct Row {
        std::string callsign;
        double airtime;
    };
    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<std::string>& dropped() const { return dropped_; }

  private:
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> places_;
    std::vector<std::string> dropped_;
};

struct Script {
    const char* name;
    int frames;
    int senders;                   // distinct callsigns, heard in a shuffled order
    std::vector<double> airtimes;  // one picked per frame
};

class QuietestDrop : public ::testing::TestWithParam<Script> {};

TEST_P(QuietestDrop, DropsTheStationsAWalkWouldDropInTheSameOrder) {
    const Script& script = GetParam();
    auto table = std::make_unique<ChannelStations>();
    WalkedTable walked;
    std::mt19937 random(20261213);
    std::vector<std::string> dropped;
    const std::int64_t start = toSeconds({2026, 12, 13, 8, 0, 0});
    for (int i = 0; i < script.frames; ++i) {
        const auto sender = static_cast<int>(random() % static_cast<unsigned>(script.senders));
        const std::string callsign = "G" + std::to_string(sender) + "X";
        const double airtime = script.airtimes[random() % script.airtimes.size()];
        HeardFrame frame;
        frame.source = callsign;
        frame.destination = "APRS";
        frame.info = ">x";
        table->frameHeard(frame, airtime, start + i / 100);
        walked.hear(callsign, airtime);
        // The list of dropped names holds 512 between writes of the history file.
        if (table->droppedSinceKept().size() == 512) {
            for (const auto& name : table->droppedSinceKept())
                dropped.emplace_back(name.view());
            table->markKept({});
        }
    }
    for (const auto& name : table->droppedSinceKept())
        dropped.emplace_back(name.view());

    EXPECT_EQ(dropped, walked.dropped());
    EXPECT_EQ(table->droppedStations(), walked.dropped().size());
    ASSERT_EQ(table->stations().size(), walked.rows().size());
    for (std::size_t i = 0; i < walked.rows().size(); ++i) {
        ASSERT_EQ(table->stations()[i].callsign.view(), walked.rows()[i].callsign) << i;
        ASSERT_EQ(table->stations()[i].totalAirtime(), walked.rows()[i].airtime) << i;
    }
    // Every station kept is found again: none is added twice.
    const std::size_t droppedBefore = table->droppedStations();
    for (const auto& row : walked.rows()) {
        HeardFrame frame;
        frame.source = row.callsign;
        frame.destination = "APRS";
        frame.info = ">again";
        table->frameHeard(frame, 0.0, start + 3600);
    }
    EXPECT_EQ(table->droppedStations(), droppedBefore);
    EXPECT_EQ(table->stations().size(), walked.rows().size());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, QuietestDrop,
    ::testing::Values(
        // A flood of new senders whose frames all hold the channel alike: every
        // station ties with every other.
        Script{"EqualFramesOfManyNewSenders", 30000, 20000, {0.5}},
        // A few lengths, senders heard again and again: ties broken by place.
        Script{"FewLengthsRepeatedSenders", 60000, 9000, {0.25, 0.5, 0.5, 1.0}},
        // Frames that held no measurable time beside ordinary ones.
        Script{"SomeFramesWithoutAirtime", 40000, 12000, {0.0, 0.0, 0.3, 0.7, -1.0}},
        // Lengths in every grain: ties are rare.
        Script{"ManyLengths",
               40000,
               15000,
               {0.11, 0.173, 0.29, 0.31, 0.4427, 0.5, 0.61, 0.733, 0.89, 1.07, 1.3, 2.9}}),
    [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

// A table restored full from the history file drops as one filled on the air does.
TEST(QuietestDropAfterRestore, ARestoredFullTableDropsItsFirstQuietest) {
    std::vector<ChannelStation> kept(ChannelStations::kCapacity);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i].callsign.assign("K" + std::to_string(i));
        kept[i].airtime[0] = 1.0 + static_cast<double>(i % 7);
    }
    auto table = std::make_unique<ChannelStations>();
    table->restore(kept, {}, 0);
    const std::int64_t now = toSeconds({2026, 12, 13, 9, 0, 0});
    std::vector<std::string> dropped;
    for (int i = 0; i < 3; ++i) {
        HeardFrame frame;
        frame.source = "M0NEW-" + std::to_string(i + 1);
        frame.destination = "APRS";
        frame.info = ">x";
        table->frameHeard(frame, 5.0, now);
    }
    for (const auto& name : table->droppedSinceKept())
        dropped.emplace_back(name.view());
    // Airtime 1.0 stands at 0, 7, 14 ...; the last station fills each hole, the new one
    // from before among them.
    EXPECT_EQ(dropped, (std::vector<std::string>{"K0", "K7", "K14"}));
    EXPECT_EQ(table->stations()[0].callsign.view(), "K4999");
    EXPECT_EQ(table->stations()[7].callsign.view(), "M0NEW-1");
    EXPECT_EQ(table->stations()[14].callsign.view(), "M0NEW-2");
    EXPECT_EQ(table->stations().back().callsign.view(), "M0NEW-3");
}

}  // namespace
}  // namespace bremora
