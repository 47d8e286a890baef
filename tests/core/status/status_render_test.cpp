// The metrics and the JSON of a running main form, fed as the packet engine feeds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/status/metrics_text.h"
#include "core/status/status_json.h"
#include "core/status/status_text.h"
#include "support/agw_frame.h"
#include "support/main_form_test.h"
#include "support/recording_kiss_transport.h"

namespace bremora {
namespace {

using testing::writeFile;

// The text label is port + 1, while the frame header carries the zero-based port, so port 1 gives
// a " 2:" label.
std::string monitorFrame(const std::string& from, const std::string& info, std::uint8_t port = 0,
                         const std::string& via = "WIDE2-1") {
    const std::string text = " " + std::to_string(port + 1) + ":Fm " + from + " To APRS Via " +
                             via + " <UI pid=F0 Len=" + std::to_string(info.size()) +
                             " >[12:00:00]\r" + info + "\r";
    return testing::agwFrameBytes('U', text, port);
}

class StatusRenderTest : public testing::MainFormTestBase {
  protected:
    StatusRenderTest() : MainFormTestBase({2026, 12, 13, 12, 0, 5}) {}

    // Can be called again within a test. Each call writes a new bremora.ini and builds a new form
    // with the recording KISS transport attached before startUp.
    void startForm(const std::string& settings = "CALLSIGN=G4XYZ-10\r\n") {
        writeFile(folder / "bremora.ini", settings);
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->kissLink().setTransport(&kiss);
        form->startUp();
    }
    StatusSources sources() const {
        return {form->settings(),   form->loadCounter(),     form->monitorStations(),
                form->probeTable(), form->channelStations(), form->liveCounters(),
                clock.now()};
    }
    std::string metrics() const {
        std::string out;
        renderMetrics(sources(), out);
        return out;
    }
    std::string json() const {
        std::string out;
        renderStatusJson(sources(), out);
        return out;
    }
    // Closes the current minute as the one-second timer does.
    void rollMinute(int hour, int minute) {
        clock.setTime(hour, minute, 5);
        form->timer2Tick();
        clock.setTime(hour, minute, 58);
        form->timer2Tick();
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // Formats a value exactly as the renderers do, so expected texts can be built from stored
    // figures.
    static std::string number(double value) {
        std::string out;
        appendNumber(out, value);
        return out;
    }

    // The tests set its open flag before telling the KISS link it opened.
    testing::RecordingKissTransport kiss;
};

TEST_F(StatusRenderTest, CountersFollowFramesCountsAndTheMinuteRoll) {
    // Only port 0 is counted, so the frame on port 1 is heard but not counted.
    startForm("CALLSIGN=G4XYZ-10\r\nMON_ON_PORT=1\r\n");
    form->timer2Tick();  // arms the roll-over at second 5
    form->agwLink().dataArrived(monitorFrame("G4ABC-9", ">one") + monitorFrame("G4ABC-9", ">two") +
                                monitorFrame("M0DEF", ">three") +
                                monitorFrame("G7OTH", ">other port", 1));
    std::string text = metrics();
    // Three counted on the monitored port, four frames heard on any port.
    EXPECT_TRUE(has(text, "\nbremora_packets_counted_total 3\n")) << text;
    EXPECT_TRUE(has(text, "\nbremora_frames_heard_total 4\n")) << text;
    // The minute has not been closed yet, so there is no last-minute figure.
    EXPECT_TRUE(has(text, "\nbremora_packets_last_minute 0\n")) << text;
    const double airtime = form->liveCounters().airtimeSeconds();
    EXPECT_GT(airtime, 0.3);

    clock.setTime(12, 0, 58);
    form->timer2Tick();
    text = metrics();
    EXPECT_TRUE(has(text, "\nbremora_packets_last_minute 3\n")) << text;
    // The stored busy share is kept in hundredths of a percent.
    const double busy = form->loadCounter().minuteStore()[720].busyHundredthsPercent / 10000.0;
    EXPECT_NEAR(busy, airtime / 60.0, 0.0001);
    std::string busyLine = "bremora_channel_busy_ratio{window=\"1m\"} ";
    appendNumber(busyLine, busy);
    EXPECT_TRUE(has(text, busyLine + "\n")) << text;
    EXPECT_TRUE(has(text, "bremora_channel_busy_ratio{window=\"10m\"} ")) << text;

    // A minute later still the last minute; once the program has missed a minute, not.
    clock.setTime(12, 1, 30);
    EXPECT_TRUE(has(metrics(), "\nbremora_packets_last_minute 3\n"));
    clock.setTime(12, 2, 30);
    EXPECT_TRUE(has(metrics(), "\nbremora_packets_last_minute 0\n"));
    // The counter runs on across the day end, which clears the store.
    rollMinute(23, 59);
    EXPECT_TRUE(has(metrics(), "\nbremora_packets_counted_total 3\n"));
}

// The day end clears the store at 23:59; in the first minute of the next day the last
// minute is still that 23:59, with its figures.
TEST_F(StatusRenderTest, InTheFirstMinuteOfADayTheLastMinuteIsTheDayBeforesLast) {
    // Started at 23:59:05 so that the tick arms the roll-over of the day's last minute.
    clock.set({2026, 12, 13, 23, 59, 5});
    startForm();
    form->timer2Tick();
    form->agwLink().dataArrived(monitorFrame("G4ABC-9", ">one") + monitorFrame("G4ABC-9", ">two") +
                                monitorFrame("M0DEF", ">three"));
    const double busy = form->loadCounter().minuteBusyPercent() / 100.0;
    clock.setTime(23, 59, 58);
    form->timer2Tick();
    std::string busyLine = "\nbremora_channel_busy_ratio{window=\"1m\"} ";
    // Rounded to four decimals, as the stored hundredths of a percent allow. For example, 0.123456
    // becomes 0.1235.
    appendNumber(busyLine, std::round(busy * 10000.0) / 10000.0);

    // At every second of 00:00, before any minute of the new day closes, minute 1439 is still
    // served.
    for (const int second : {0, 30, 59}) {
        clock.set({2026, 12, 14, 0, 0, second});
        SCOPED_TRACE(second);
        const std::string text = metrics();
        EXPECT_TRUE(has(text, "\nbremora_packets_last_minute 3\n")) << text;
        EXPECT_TRUE(has(text, busyLine + "\n")) << text;
        EXPECT_TRUE(has(json(), "\"lastMinute\":{\"minute\":1439,\"packets\":3,")) << json();
    }
    // The new day's first minute takes over; two minutes on, nothing is the last minute.
    rollMinute(0, 0);
    clock.setTime(0, 1, 20);
    EXPECT_TRUE(has(json(), "\"lastMinute\":{\"minute\":0,\"packets\":0,")) << json();
    clock.setTime(0, 2, 20);
    EXPECT_TRUE(has(json(), "\"lastMinute\":{\"minute\":-1,\"packets\":0,")) << json();
    EXPECT_TRUE(has(metrics(), "\nbremora_packets_last_minute 0\n"));
}

TEST_F(StatusRenderTest, EveryFamilyHasHelpAndTypeAndProbeHopsAppearOnceKnown) {
    startForm();
    std::string text = metrics();
    for (const char* name :
         {"bremora_packets_counted_total counter", "bremora_frames_heard_total counter",
          "bremora_airtime_seconds_total counter", "bremora_channel_busy_ratio gauge",
          "bremora_packets_last_minute gauge", "bremora_probe_reliability_ratio gauge",
          "bremora_probe_stations gauge", "bremora_monitor_stations gauge", "bremora_link_up gauge",
          "bremora_link_reconnects_total counter", "bremora_web_uploads_total counter",
          "bremora_build_info gauge", "bremora_station_info gauge",
          "bremora_top_station_airtime_seconds gauge"}) {
        // The first family's TYPE line begins the text and has no newline before it.
        EXPECT_TRUE(has(text, std::string("\n# TYPE ") + name + "\n") ||
                    text.find(std::string("# TYPE ") + name + "\n") == 0)
            << name;
        // The family name is the part before the space, without its type.
        const std::string family(name, std::string(name).find(' '));
        EXPECT_TRUE(has(text, "# HELP " + family + " ")) << name;
    }
    // No probe has been heard yet, so there is no reliability series.
    EXPECT_FALSE(has(text, "bremora_probe_reliability_ratio{")) << text;
    EXPECT_TRUE(has(text, "\nbremora_build_info{version=\"" BREMORA_VERSION "\"} 1\n"));

    // The asterisk on MB7UK marks it as having repeated the frame, which gives the one hop
    // expected below.
    form->agwLink().dataArrived(
        monitorFrame("N0PRB-1", "=5241.00N/00230.00W#PHG50304/Probe Enabled", 0, "MB7UK*,WIDE2-1"));
    form->agwLink().dataArrived(
        monitorFrame("G4MON-5", ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes"));
    text = metrics();
    // Repeated by MB7UK: one hop.
    EXPECT_TRUE(has(text, "\nbremora_probe_reliability_ratio{hops=\"1\"} 1\n")) << text;
    EXPECT_FALSE(has(text, "hops=\"0\"")) << text;
    EXPECT_TRUE(has(text, "\nbremora_probe_stations 1\n")) << text;
    EXPECT_TRUE(has(text, "\nbremora_monitor_stations 1\n")) << text;
    // The text ends with a newline after its last sample.
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(StatusRenderTest, TheLinkKindComesFromCommsAndReconnectsAreCounted) {
    startForm();
    EXPECT_TRUE(has(metrics(), "\nbremora_link_up{kind=\"agw\"} 0\n"));
    // The transport is marked connected before the link reports it, so the served state agrees
    // with it.
    transport.connected = true;
    form->agwLink().connected();
    EXPECT_TRUE(has(metrics(), "\nbremora_link_up{kind=\"agw\"} 1\n"));
    EXPECT_TRUE(has(metrics(), "\nbremora_link_reconnects_total 0\n"));
    form->agwLink().error("The remote host closed the connection");
    EXPECT_TRUE(has(metrics(), "\nbremora_link_up{kind=\"agw\"} 0\n"));
    // The first connection is not a reconnect. Only a connection after a drop counts.
    form->agwLink().connected();
    EXPECT_TRUE(has(metrics(), "\nbremora_link_reconnects_total 1\n"));
    EXPECT_TRUE(
        has(json(), "\"link\":{\"source\":\"AGW\",\"kind\":\"agw\",\"up\":true,\"reconnects\":1}"))
        << json();

    // A source whose connection is not followed has no link_up sample.
    startForm("COMMS=NONE\r\n");
    EXPECT_FALSE(has(metrics(), "bremora_link_up{"));
    EXPECT_TRUE(has(json(), "\"kind\":null,\"up\":null"));
}

TEST_F(StatusRenderTest, AKissLinkIsFollowedAsTheAgwLinkIs) {
    struct Case {
        const char* comms;
        const char* kind;
    };
    // The COMMS value is served as given in the JSON source, while the metric label uses the
    // lower-case kind.
    for (const Case& c : {Case{"KISS", "kiss"}, Case{"KISS Serial", "kiss_serial"}}) {
        SCOPED_TRACE(c.comms);
        startForm(std::string("CALLSIGN=G4XYZ-10\r\nCOMMS=") + c.comms + "\r\n");
        const std::string up = std::string("\nbremora_link_up{kind=\"") + c.kind + "\"} ";
        EXPECT_TRUE(has(metrics(), up + "0\n")) << metrics();
        kiss.open = true;
        form->kissLink().opened();
        EXPECT_TRUE(has(metrics(), up + "1\n"));
        form->kissLink().failed("Resource error");
        EXPECT_TRUE(has(metrics(), up + "0\n"));
        // Given up without an answer: still down, and no reconnect counted.
        for (int second = 0; second < 60; ++second)
            form->timer2Tick();
        EXPECT_TRUE(has(metrics(), "\nbremora_link_reconnects_total 0\n"));
        // After the earlier open, this second open counts as one reconnect.
        kiss.open = true;
        form->kissLink().opened();
        EXPECT_TRUE(has(json(), std::string("\"link\":{\"source\":\"") + c.comms +
                                    "\",\"kind\":\"" + c.kind + "\",\"up\":true,\"reconnects\":1}"))
            << json();
        // Choosing the source again closes the link first.
        form->startUpComms();
        EXPECT_TRUE(has(metrics(), up + "0\n"));
    }
}

TEST_F(StatusRenderTest, TheAirtimeSplitAndTheBusiestStationsAreServed) {
    startForm("CALLSIGN=G4XYZ-10\r\n");
    form->timer2Tick();
    const std::string hostile = "<b>&\"";
    // G4ABC is heard once direct and then again through DIGI1. The second copy is counted as a
    // duplicate, as checked on its station below. G4DEF is digipeated, so all three airtime
    // classes get a share.
    std::string frames = monitorFrame("G4ABC", ">direct") +
                         monitorFrame("G4DEF", ">digipeated", 0, "DIGI1*,WIDE2-1") +
                         monitorFrame("G4ABC", ">direct", 0, "DIGI1*,WIDE2-1") +
                         monitorFrame(hostile, ">" + std::string(300, 'h'));
    // Six more stations with ever longer frames: the busiest five are served.
    for (int i = 1; i <= 6; ++i)
        frames += monitorFrame("M" + std::to_string(i) + "ABC", ">" + std::string(40 * i, 'x'));
    form->agwLink().dataArrived(frames);
    clock.setTime(12, 0, 58);
    form->timer2Tick();

    const MinuteSlot& slot = form->loadCounter().minuteStore()[720];
    for (const std::int16_t share : slot.busySplitHundredths)
        EXPECT_GT(share, 0);
    const std::string text = json();
    // The split shares are stored in hundredths of a percent and served as ratios.
    EXPECT_TRUE(has(text, "\"split\":{\"direct\":" + number(slot.busySplitHundredths[0] / 10000.0) +
                              ",\"digipeated\":" + number(slot.busySplitHundredths[1] / 10000.0) +
                              ",\"duplicate\":" + number(slot.busySplitHundredths[2] / 10000.0) +
                              "},\"topUser\""))
        << text;

    const ChannelStations& channel = form->channelStations();
    const AirtimeSplit<double>& day = channel.dayAirtime();
    // Nine stations: G4ABC, G4DEF, the hostile sender and M1ABC to M6ABC. The hostile sender's
    // 300-character frame makes it the busiest, so it comes first, with its text escaped.
    EXPECT_TRUE(has(text, "\"channel\":{\"airtimeSeconds\":{\"direct\":" + number(day[0]) +
                              ",\"digipeated\":" + number(day[1]) +
                              ",\"duplicate\":" + number(day[2]) +
                              "},\"stationCount\":9,\"topStations\":[{\"callsign\":"
                              "\"\\u003cb\\u003e\\u0026\\\"\",\"airtimeSeconds\":"))
        << text;
    // Cuts out the topStations array up to its first ']', so the checks below see only the five
    // served stations.
    const std::size_t top = text.find("\"topStations\":");
    const std::size_t end = text.find(']', top);
    const std::string five = text.substr(top, end - top);
    // The busiest five are the hostile sender, then M6ABC, M5ABC, M4ABC and M3ABC by frame length.
    // M2ABC is the sixth and is left out.
    EXPECT_TRUE(has(five, "\"M3ABC\""));
    EXPECT_FALSE(has(five, "\"M2ABC\"")) << five;
    EXPECT_FALSE(has(five, "<")) << five;
    EXPECT_LT(five.find("M6ABC"), five.find("M5ABC"));
    // The second station in the airtime ranking is the one whose served entry is checked field by
    // field.
    const ChannelStation& second = *topStationsByAirtime(channel).stations[1];
    EXPECT_EQ(second.callsign.view(), "M6ABC");
    EXPECT_TRUE(
        has(five, "{\"callsign\":\"M6ABC\",\"airtimeSeconds\":" + number(second.totalAirtime()) +
                      ",\"share\":" + number(second.totalAirtime() / channel.dayTotalAirtime()) +
                      ",\"frames\":1,\"duplicates\":0}"))
        << five;
    const ChannelStation& g4abc = *std::find_if(
        channel.stations().begin(), channel.stations().end(),
        [](const ChannelStation& station) { return station.callsign.view() == "G4ABC"; });
    EXPECT_EQ(g4abc.frames, 1u);
    EXPECT_EQ(g4abc.duplicates, 1u);

    const std::string metricsText = metrics();
    EXPECT_TRUE(has(metricsText, "# TYPE bremora_airtime_class_seconds_total counter\n"));
    const char* names[] = {"direct", "digipeated", "duplicate"};
    for (std::size_t c = 0; c < kAirtimeClasses; ++c) {
        std::string line =
            std::string("\nbremora_airtime_class_seconds_total{class=\"") + names[c] + "\"} ";
        // The class totals in the metrics use millionths formatting, while the JSON uses number
        // formatting.
        appendMillionths(line, day[c]);
        EXPECT_TRUE(has(metricsText, line + "\n")) << metricsText;
    }
}

TEST_F(StatusRenderTest, TheTwentyBusiestStationsOfTheDayAreAFamilyOfTheirOwn) {
    startForm();
    form->timer2Tick();
    // 25 stations with ever longer frames; the hostile one is the busiest.
    std::string frames;
    // M1ABC to M24ABC send 10 to 240 characters. The hostile sender's 300 characters make it the
    // busiest of the 25, so the top 20 are it and M24ABC down to M6ABC.
    for (int i = 1; i <= 24; ++i)
        frames += monitorFrame("M" + std::to_string(i) + "ABC", ">" + std::string(10 * i, 'x'));
    // The callsign holds a double quote and the single byte 0xE9. The expected label shows the
    // quote escaped and the byte written as two UTF-8 bytes.
    frames += monitorFrame("G4\"\xe9", ">" + std::string(300, 'h'));
    form->agwLink().dataArrived(frames);
    const std::string text = metrics();
    const std::string name = "\nbremora_top_station_airtime_seconds{sender=\"";
    EXPECT_TRUE(has(text, "# TYPE bremora_top_station_airtime_seconds gauge\n")) << text;
    std::size_t series = 0;
    // Counts every series of the family by scanning for each next occurrence of the series prefix.
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        ++series;
    EXPECT_EQ(series, kMetricsTopStations);
    // The busiest first, its label escaped and in UTF-8; the five quietest (M1ABC to
    // M5ABC) left out.
    const TopStations top = topStationsByAirtime(form->channelStations(), kMetricsTopStations);
    std::string first = name + "G4\\\"\xc3\xa9\"} ";
    appendMillionths(first, top.stations[0]->totalAirtime());
    // The busiest series is followed directly by M24ABC's, so the series run from the busiest
    // down.
    EXPECT_TRUE(has(text, first + name + "M24ABC\"} ")) << text;
    EXPECT_TRUE(has(text, name + "M6ABC\"} ")) << text;
    EXPECT_FALSE(has(text, name + "M5ABC\"} ")) << text;
    EXPECT_EQ(top.stations[kMetricsTopStations - 1]->callsign.view(), "M6ABC");
    // The day end starts the family afresh.
    rollMinute(23, 59);
    EXPECT_FALSE(has(metrics(), name)) << metrics();
}

struct StationInfoCase {
    const char* settings;
    const char* info;  // the labels of bremora_station_info
    const char* json;
};

TEST_F(StatusRenderTest, TheStationNamesItsCallsignLinkAndChannel) {
    const StationInfoCase cases[] = {
        {"CALLSIGN=G4XYZ-10\r\n",
         "callsign=\"G4XYZ-10\",version=\"" BREMORA_VERSION "\",link=\"agw\",channel=\"0\"",
         "{\"callsign\":\"G4XYZ-10\",\"version\":\"" BREMORA_VERSION
         "\",\"link\":\"agw\",\"channel\":0}"},
        // The port MON_ON_PORT counts, numbered from 1, is the engine's channel 1.
        {"CALLSIGN=G4XYZ-11\r\nCOMMS=KISS\r\nMON_ON_PORT=2\r\nTX_ON_PORT=1\r\n",
         "callsign=\"G4XYZ-11\",version=\"" BREMORA_VERSION "\",link=\"kiss\",channel=\"1\"",
         "\"link\":\"kiss\",\"channel\":1}"},
        // Every port counted: the channel it sends on.
        {"CALLSIGN=G4XYZ-12\r\nCOMMS=KISS Serial\r\nTX_ON_PORT=3\r\n",
         "link=\"kiss_serial\",channel=\"3\"", "\"link\":\"kiss_serial\",\"channel\":3}"},
        {"CALLSIGN=F5\xc9T-1\r\nCOMMS=UI-View32\r\n",
         "callsign=\"F5\xc3\x89T-1\",version=\"" BREMORA_VERSION "\",link=\"uiview32\"",
         "{\"callsign\":\"F5\\u00c9T-1\""},
        {"CALLSIGN=G4XYZ-13\r\nCOMMS=NONE\r\n", "link=\"none\"", "\"link\":\"none\""},
    };
    for (const StationInfoCase& c : cases) {
        SCOPED_TRACE(c.settings);
        startForm(c.settings);
        const std::string text = metrics();
        EXPECT_TRUE(has(text, "# TYPE bremora_station_info gauge\n"));
        const std::size_t at = text.find("\nbremora_station_info{");
        ASSERT_NE(at, std::string::npos) << text;
        // The station_info line without its leading newline.
        const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        EXPECT_TRUE(has(line, c.info)) << line;
        EXPECT_EQ(line.substr(line.size() - 3), "} 1") << line;
        const std::string body = json();
        const std::size_t info = body.find("\"stationInfo\":");
        ASSERT_NE(info, std::string::npos) << body;
        // Compares within the stationInfo object only, up to its first closing brace.
        EXPECT_TRUE(has(body.substr(info, body.find('}', info) - info + 1), c.json)) << body;
    }
}

// Every sample reads back as written and has at most six decimals: no binary fractions
// left over from adding airtimes or averaging shares.
TEST_F(StatusRenderTest, EveryNumberIsItsShortestTextToTheMillionth) {
    startForm("CALLSIGN=G4XYZ-10\r\nCHANNEL_BAUD=1200\r\n");
    form->timer2Tick();
    // Twelve closed minutes of digipeated frames of growing count and length, with probes from
    // three stations, give sums and averages that are not round numbers.
    for (int minute = 0; minute < 12; ++minute) {
        std::string frames;
        for (int i = 0; i < 7 + minute; ++i)
            frames += monitorFrame("G4A" + std::string(1, static_cast<char>('A' + i)),
                                   ">" + std::string(13 + 7 * i, 'q'), 0, "DIGI1*,WIDE2-1");
        form->agwLink().dataArrived(frames);
        form->agwLink().dataArrived(
            monitorFrame("N0PRB-" + std::to_string(minute % 3),
                         "=5241.00N/00230.00W#PHG5030" + std::to_string(minute % 3 + 3) + "/P"));
        rollMinute(12, minute);
    }
    const std::string text = metrics();
    std::size_t samples = 0;
    // Comment lines and empty lines are skipped. Each sample's value is the text after its last
    // space.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        ++samples;
        const std::string value = line.substr(line.rfind(' ') + 1);
        double read = 0.0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), read);
        // The whole value must parse as a number, with nothing left over.
        ASSERT_EQ(result.ptr, value.data() + value.size()) << line;
        std::string again;
        appendMillionths(again, read);
        // Formatting the parsed number again must give back the same text, so it is already in its
        // shortest form.
        EXPECT_EQ(again, value) << line;
        const std::size_t point = value.find('.');
        EXPECT_TRUE(point == std::string::npos || value.size() - point - 1 <= 6) << line;
    }
    EXPECT_GT(samples, 20u);
}

TEST_F(StatusRenderTest, FailedWebUploadsAreCounted) {
    // The upload is enabled and a template exists, but there is no uploader, so both clicks end in
    // an error.
    startForm("FTP_ENABLED=TRUE\r\n");
    writeFile(folder / "bremoralive.template", "<!-- BREMORA STATION CALLSIGN -->\n");
    // No uploader: every upload of the built page fails.
    form->reports().updateWebpageClick();
    form->reports().updateWebpageClick();
    const std::string text = metrics();
    EXPECT_TRUE(has(text, "\nbremora_web_uploads_total{result=\"ok\"} 0\n")) << text;
    EXPECT_TRUE(has(text, "\nbremora_web_uploads_total{result=\"error\"} 2\n")) << text;
}

TEST_F(StatusRenderTest, TheJsonCarriesTheDayAndTheStationsWithTextsEscaped) {
    startForm("CALLSIGN=G4XYZ-10\r\n");
    form->timer2Tick();
    // The busiest sender of the minute is a callsign as the air gave it.
    const std::string hostile = "<script>alert(1)</script>";
    // The hostile sender sends two of the minute's packets. Its callsign must come out in the JSON
    // with no '<' or '>'.
    form->agwLink().dataArrived(monitorFrame(hostile, ">x") + monitorFrame(hostile, ">y") +
                                monitorFrame("G4ABC", ">z"));
    form->agwLink().dataArrived(
        monitorFrame("G4MON-5", ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes"));
    form->agwLink().dataArrived(
        monitorFrame("N0PRB-1", "=5241.00N/00230.00W#PHG50304/Probe Enabled", 0, "MB7UK*,WIDE2-1"));
    clock.setTime(12, 0, 58);
    form->timer2Tick();

    const std::string text = json();
    EXPECT_FALSE(has(text, "<")) << text;
    EXPECT_FALSE(has(text, ">")) << text;
    const std::string escaped = "\\u003cscript\\u003ealert(1)\\u003c/script\\u003e";
    // Five packets in minute 720: the three frames, the load object and the probe.
    EXPECT_TRUE(has(text, "\"minutes\":[{\"minute\":720,\"packets\":5,\"busy\":")) << text;
    EXPECT_TRUE(has(text, "\"topUser\":\"" + escaped + "\",\"topUserPackets\":2}]")) << text;
    EXPECT_TRUE(has(text,
                    "\"monitorStations\":[{\"callsign\":\"G4MON-5\",\"latitude\":"
                    "\"5241.00N\",\"longitude\":\"00230.00W\",\"packets10m\":37}]"))
        << text;
    EXPECT_TRUE(has(text,
                    "\"probeStations\":[{\"callsign\":\"N0PRB-1\",\"hops\":1,"
                    "\"reliability\":1,\"probesThisHour\":1,\"probesPerHour\":4,"
                    "\"lastProbe\":\"2026-12-13T12:00:05\"}]"))
        << text;
    EXPECT_TRUE(has(text, "{\"station\":\"G4XYZ-10\",\"version\":\"" BREMORA_VERSION
                          "\",\"time\":\"2026-12-13T12:00:58\",\"minuteOfDay\":720,"))
        << text;
    EXPECT_TRUE(has(text, "\"packetsCounted\":5,\"framesHeard\":5,")) << text;
    EXPECT_TRUE(has(text, "\"hops\":[{\"hops\":1,\"stations\":1,\"reliability\":1}]")) << text;
    // The JSON ends with its closing brace and a newline.
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
}

}  // namespace
}  // namespace bremora
