// Who loads the channel: the cost the classification adds to every heard packet, beside
// the same road without it in the same run, and the Channel Stations window's refresh of
// a full table of 5,000 stations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "core/app/main_form.h"
#include "core/channel/station_rows.h"
#include "core/decode/agw_decoder.h"
#include "core/decode/packet_airtime.h"
#include "core/links/agw_receive.h"
#include "core/links/agw_stream_reader.h"
#include "core/road/packet_hand_on.h"
#include "core/stats/load_counter.h"
#include "null_connection.h"
#include "null_main_view.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

// Builds an AGW monitor frame: a 36-byte zeroed header with the kind 'U' at byte 4 and the text
// length at byte 28, then the text ending in one NUL. Only byte 28 carries the length, so the text
// has to stay under 256 bytes.
std::string monitorFrame(const std::string& path) {
    const std::string text = " 1:Fm G4ABC-7 To APRS Via " + path +
                             " <UI pid=F0 Len=36 PF=0 >[12:00:20]\r"
                             "!5241.00N/00230.00W-Demo station 42\r" +
                             std::string(1, '\0');
    std::string header(36, '\0');
    header[4] = 'U';
    header[28] = static_cast<char>(text.size());
    return header + text;
}

// The road of a heard packet as it was before the classification: the same reader,
// decoder, airtime and count, without the channel stations.
class RoadWithoutClassification : private PacketTargets, private MinuteRollHooks {
  public:
    // The members are declared in the order view_, settings_, graphs_, ticks_, counter_, so the
    // graphs are built from the view before the LoadCounter takes them. The counter gets this
    // object as its minute roll-over hooks.
    explicit RoadWithoutClassification(const Clock& clock)
        : graphs_(view_.dayGraph(), view_.windowGraph(), view_.distributionGraph(), settings_),
          counter_(std::make_unique<LoadCounter>(clock, settings_, graphs_, view_,
                                                 static_cast<MinuteRollHooks&>(*this), ticks_)) {}

    // Drains every complete frame the reader holds after the append, so one call can hand on
    // several packets. The status text is set for every frame, including those that are then
    // skipped. A frame that is off the monitored port still goes on with an airtime of 0.0.
    void dataArrived(const std::string& bytes) {
        reader_.append(bytes);
        while (reader_.next(frame_) == AgwStreamReader::Status::Frame) {
            // Assigned into a member string, which can keep its capacity from one frame to the
            // next.
            statusText_.assign(agwStatusText(frame_.data));
            view_.setStatus(statusText_);
            if (!isDecodableMonitorFrame(frame_) || !decodeRXAGW(frame_.data, packetFrame_))
                continue;
            const bool onPort = onMonitoredPort(frame_.port, settings_.MON_ON_PORT);
            const double airtime =
                onPort ? frameAirtimeSeconds(packetFrame_, settings_.CHANNEL_BAUD) : 0.0;
            handOnPacket(packetFrame_, onPort, *this, airtime);
        }
    }

  private:
    // Every target and hook does nothing except countPacket, so the only work after the hand-on is
    // the LoadCounter's count.
    void loadObjectHeard(std::string_view, std::string_view) override {}
    bool debugChecked() const override { return false; }
    void showDebugRawPacket(const std::string&) override {}
    void probeReceived(const std::string&, std::int16_t, const PhgValues&) override {}
    void countPacket(std::string_view callsign, double airtime) override {
        counter_->countPacket(callsign, airtime);
    }
    void fillHopFigures(MinuteSlot&) override {}
    void sendLoadObject(const std::string&) override {}
    void writeDailyReport(const MinuteStore&) override {}

    // The order of these members matters for the constructor's initialiser list; counter_ has to
    // come after everything it is given.
    bench::NullView view_;
    Settings settings_;
    LoadGraphs graphs_;
    SecondTicks ticks_;
    std::unique_ptr<LoadCounter> counter_;
    AgwStreamReader reader_;
    AgwFrameView frame_;
    HeardFrame packetFrame_;
    std::string statusText_;
};

// The first frame goes through before the allocation count is read, so whatever the first packet
// sets up is left out of allocs/packet. The counter divides the allocations made in the timed loop
// by the number of iterations.
template <typename Road>
void measure(benchmark::State& state, Road& road, const std::string& frame) {
    road.dataArrived(frame);
    const long long before = bench::allocationCount();
    for (auto _ : state)
        road.dataArrived(frame);
    state.counters["allocs/packet"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// Gives the full main form the same dataArrived call as the road without classification, so
// measure() can drive both.
struct FormRoad {
    MainForm& form;
    void dataArrived(const std::string& bytes) { form.agwLink().dataArrived(bytes); }
};

void BM_HeardPacketWithoutClassification(benchmark::State& state) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    RoadWithoutClassification road(clock);
    measure(state, road, monitorFrame("N0DIG-2*,WIDE2-1"));
}
BENCHMARK(BM_HeardPacketWithoutClassification);

// The same frame as the road without classification, sent through the MainForm's AGW link, which
// also does the channel-station classification.
void BM_HeardPacketWithClassification(benchmark::State& state) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    bench::NullView view;
    bench::NullTransport transport;
    MainForm form(std::filesystem::temp_directory_path(), clock, view, transport);
    FormRoad road{form};
    measure(state, road, monitorFrame("N0DIG-2*,WIDE2-1"));
}
BENCHMARK(BM_HeardPacketWithClassification);

// A busy channel's day: every frame new (no copies), from 5,000 stations.
void BM_ClassifyNewFramesOfManyStations(benchmark::State& state) {
    auto stations = std::make_unique<ChannelStations>();
    std::vector<std::string> calls;
    for (int i = 0; i < 5000; ++i)
        calls.push_back("ST" + std::to_string(1000 + i));
    std::vector<std::string> infos;
    for (int i = 0; i < 64; ++i)
        infos.push_back("!5241.00N/00230.00W-Frame " + std::to_string(i));
    // Sources cycle through 5,000 calls and info texts through 64, so a source and info pair comes
    // back only every lcm(5000, 64) = 40,000 frames.
    std::int64_t now = toSeconds({2026, 12, 13, 12, 0, 0});
    std::size_t n = 0;
    for (auto _ : state) {
        HeardFrame frame;
        frame.source = calls[n % calls.size()];
        frame.destination = "APRS";
        frame.digipeaters = "N0DIG-2*,WIDE2-1";
        frame.info = infos[n % infos.size()];
        benchmark::DoNotOptimize(stations->frameHeard(frame, 0.4, now));
        // With n = 0, 4, 8 and so on, the clock moves one second, so four frames share each
        // second.
        now += (n % 4 == 0) ? 1 : 0;  // some four frames a second
        ++n;
    }
}
BENCHMARK(BM_ClassifyNewFramesOfManyStations);

// Three rounds of 5,000 stations give 15,000 frames, one second apart from 08:00:00, so the last
// is at 12:09:59. Each round changes the info text. Every third station has no used digipeater in
// its path. The airtime runs from 0.3 to 0.3 + 16 × 0.05 = 1.1 seconds.
std::unique_ptr<ChannelStations> fullTable() {
    auto stations = std::make_unique<ChannelStations>();
    std::int64_t now = toSeconds({2026, 12, 13, 8, 0, 0});
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5000; ++i) {
            const std::string call = "ST" + std::to_string(1000 + i);
            const std::string info = "!5241.00N/00230.00W-" + std::to_string(round);
            HeardFrame frame{"APRS", call, i % 3 == 0 ? "WIDE1-1,WIDE2-2" : "N0DIG*,WIDE2-1", info,
                             0};
            stations->frameHeard(frame, 0.3 + (i % 17) * 0.05, now);
            now += 1;
        }
    }
    return stations;
}

// What the window does once a second: a snapshot of 5,000 stations sorted by airtime.
void BM_WindowRefreshFullTable(benchmark::State& state) {
    auto stations = fullTable();
    auto rows = std::make_unique<StationRows>();
    for (auto _ : state) {
        // The table is refreshed again on every iteration from the same unchanging stations.
        rows->refresh(*stations);
        benchmark::DoNotOptimize(rows->size());
    }
}
BENCHMARK(BM_WindowRefreshFullTable)->Unit(benchmark::kMillisecond);

// The texts of the rows a view shows at once (some 30), after the refresh.
void BM_WindowVisibleRowTexts(benchmark::State& state) {
    auto stations = fullTable();
    auto rows = std::make_unique<StationRows>();
    rows->refresh(*stations);
    for (auto _ : state) {
        // Columns are walked as the integers 0 up to kStationColumns and cast to StationColumn,
        // which relies on the enum's values being contiguous from zero.
        for (std::size_t r = 0; r < 30; ++r) {
            for (int c = 0; c < kStationColumns; ++c)
                benchmark::DoNotOptimize(rows->cellText(r, static_cast<StationColumn>(c)));
        }
    }
}
BENCHMARK(BM_WindowVisibleRowTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
