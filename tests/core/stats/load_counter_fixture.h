#pragma once
// A load counter wired to a fake clock, recording canvases and recording view and hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/stats/load_counter.h"
#include "recording_stats_fakes.h"
#include "support/fake_clock.h"
#include "support/recording_canvas.h"

namespace bremora::testing {

class LoadCounterTest : public ::testing::Test {
  protected:
    FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    Settings settings;
    RecordingCanvas day;
    RecordingCanvas window;
    RecordingCanvas distribution;
    LoadGraphs graphs{day, window, distribution, settings};
    RecordingLoadStatsView view;
    RecordingMinuteRollHooks hooks;
    SecondTicks ticks;
    std::unique_ptr<LoadCounter> counter =
        std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);

    void tickAt(int hour, int minute, int second) {
        clock.setTime(hour, minute, second);
        counter->timer2Tick();
    }

    // One ordinary minute: armed at :05, the packets at :20, closed at :57.
    void closeMinute(int hour, int minute, const std::vector<std::string>& senders) {
        tickAt(hour, minute, 5);
        clock.setTime(hour, minute, 20);
        for (const auto& sender : senders)
            counter->countPacket(sender);
        tickAt(hour, minute, 57);
    }

    void closeMinute(int hour, int minute, int packets) {
        closeMinute(hour, minute, std::vector<std::string>(packets, "G4ABC"));
    }

    // Roll-overs so far: each one clears the distribution graph once.
    long rollOvers() const {
        return std::count_if(distribution.calls.begin(), distribution.calls.end(),
                             [](const auto& c) { return c.kind == RecordingCanvas::Kind::Clear; });
    }

    // What is on a canvas since it was last cleared.
    static std::vector<RecordingCanvas::Call> sinceLastClear(const RecordingCanvas& canvas) {
        auto it = std::find_if(canvas.calls.rbegin(), canvas.calls.rend(), [](const auto& c) {
            return c.kind == RecordingCanvas::Kind::Clear;
        });
        return {it.base(), canvas.calls.end()};
    }

    static long lineCount(const std::vector<RecordingCanvas::Call>& calls) {
        return std::count_if(calls.begin(), calls.end(),
                             [](const auto& c) { return c.kind == RecordingCanvas::Kind::Line; });
    }
};

}  // namespace bremora::testing
