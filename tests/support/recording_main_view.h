/*
 * Stands in for the main window and keeps what MainForm asks it to show in public fields, which a
 * test reads afterwards. The four graphs are RecordingCanvas members, so drawing on them is
 * recorded too. debug is the one value the form reads back, and the test sets it.
 * RecordingTransport adds the wake-up holds to a recording packet engine connection.
 */
#pragma once
#include <string>
#include <vector>

#include "core/app/main_view.h"
#include "core/links/agw_transport.h"
#include "support/recording_canvas.h"
#include "support/recording_connection.h"

namespace bremora::testing {

// A main window that records what the main form tells it to show.
class RecordingMainView : public MainView {
  public:
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    // Keeps the answer and still runs MainView's own showEnginePorts with both arguments, so that
    // base behaviour happens here too.
    void showEnginePorts(std::string_view answer, const std::string& statusText) override {
        enginePorts.emplace_back(answer);
        MainView::showEnginePorts(answer, statusText);
    }
    // A lasting status also goes into statuses, so lastStatus returns it like any other.
    void setLastingStatus(const std::string& text) override {
        statuses.push_back(text);
        lastingStatuses.push_back(text);
    }
    void setAutoBeaconChecked(bool checked) override { autoBeaconChecked = checked; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void offerSetup(std::string_view question) override { setupOffers.emplace_back(question); }
    void minimiseWindow() override { ++minimiseCalls; }
    void showDebugRawPacket(const std::string& text) override { debugRaw = text; }
    void showReport(std::span<const std::string> lines) override {
        reports.emplace_back(lines.begin(), lines.end());
    }
    Canvas& dayGraph() override { return day; }
    Canvas& windowGraph() override { return window; }
    Canvas& distributionGraph() override { return distribution; }
    Canvas& hopGraph() override { return hop; }
    void setRxLamp(bool lit) override { lampLit = lit; }
    void setLampTimerRunning(bool running) override { lampTimerRunning = running; }
    // Drops the first line before adding when asked, so the form decides the limit; the list must
    // then already hold a line.
    void addMonitorLine(const std::string& line, bool dropOldest) override {
        if (dropOldest)
            monitorLines.erase(monitorLines.begin());
        monitorLines.push_back(line);
    }
    void setColourButton(Rgb colour) override { colourButton = colour; }
    void setProbeList(const std::vector<std::string>& lines) override { probeLines = lines; }
    // Row counts from 0 and may equal the list's size, which appends the line.
    void insertProbeLine(int row, const std::string& line) override {
        probeLines.insert(probeLines.begin() + row, line);
    }
    // at throws std::out_of_range for a row not in the list, so a bad row fails the test at once.
    void setProbeLine(int row, const std::string& line) override {
        probeLines.at(static_cast<std::size_t>(row)) = line;
    }
    // The form reads this to choose its debug output; the test sets debug beforehand.
    bool debugChecked() const override { return debug; }
    void showDebugDecoded(const std::string& text) override { debugDecoded = text; }
    void showDebugCounters(const ProbeDebugCounters& counters) override {
        debugCounters = counters;
    }

    // Gives an empty string when no status has been set yet.
    std::string lastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }

    std::vector<std::string> statuses;
    std::vector<std::string> enginePorts;  // the port query's answers
    std::vector<std::string> messages;
    std::vector<std::string> setupOffers;
    std::vector<std::string> lastingStatuses;
    bool autoBeaconChecked = false;
    int minimiseCalls = 0;
    std::string debugRaw;
    std::string debugDecoded;
    ProbeDebugCounters debugCounters;
    bool lampLit = false;
    bool lampTimerRunning = false;
    std::vector<std::string> monitorLines;
    std::vector<std::string> probeLines;
    Rgb colourButton{};
    bool debug = false;
    std::vector<std::vector<std::string>> reports;
    RecordingCanvas day, window, distribution, hop;
};

// A packet engine connection that records what is sent and each wake-up held.
class RecordingTransport : public RecordingConnection<AgwTransport> {
  public:
    // Keeps each byte count the engine is told to hold the wake-up until, in the order asked.
    void holdWakeUntil(std::size_t bytes) override { holds.push_back(bytes); }

    std::vector<std::size_t> holds;
};

}  // namespace bremora::testing
