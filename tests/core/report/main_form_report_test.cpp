// The main form's reports: "&Generate Report", the daily file at the day end, the web
// page on its 15-minute schedule and on "&Update Webpage".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/main_form.h"
#include "core/report/daily_report_file.h"
#include "core/report/day_csv.h"
#include "support/main_form_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// Records each upload and finishes it when the test says so.
class RecordingUploader : public WebUploader {
  public:
    bool busy() const override { return static_cast<bool>(pending); }
    void startUpload(WebUpload upload, std::function<void(const std::string&)> done) override {
        uploads.push_back(std::move(upload));
        pending = std::move(done);
    }
    // "" for a page the server took, else the reason it was not.
    void finish(const std::string& failure = "") {
        auto done = std::move(pending);
        pending = nullptr;
        done(failure);
    }

    std::vector<WebUpload> uploads;
    std::function<void(const std::string&)> pending;
};

class MainFormReportTest : public testing::MainFormTestBase {
  protected:
    MainFormReportTest() : MainFormTestBase({2023, 12, 5, 23, 57, 30}) {}

    void startForm(const std::string& settings) {
        writeFile(folder / "bremora.ini", "CALLSIGN=N0CALL-10\r\nCOMMS=NONE\r\n" + settings);
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->reports().setDateTimeTexts(DateTimeTexts{});
        form->reports().setWebUploader(&uploader);
        form->startUp();
        view.statuses.clear();
    }

    // Packets from `sender`, heard in second 20 of the current minute, then the minute
    // closed in second 57.
    void hearAndClose(int hour, int minute, const std::string& sender, int packets) {
        clock.setTime(hour, minute, 5);
        form->timer2Tick();
        clock.setTime(hour, minute, 20);
        for (int i = 0; i < packets; ++i)
            form->uiView32Source().textChanged("12:00:20 " + sender +
                                               ">APRS Port=1\r\n>status\r\n");
        clock.setTime(hour, minute, 57);
        form->timer2Tick();
    }

    RecordingUploader uploader;
};

TEST_F(MainFormReportTest, GenerateReportShowsTheDayWithTheTimeOfAsking) {
    startForm("");
    hearAndClose(23, 58, "G4ABC", 2);
    clock.setTime(23, 58, 59);
    form->reports().generateReportClick();
    form->reports().generateReportClick();
    ASSERT_EQ(view.reports.size(), 2u);
    // On screen in the windows' one date form; the daily file keeps the locale's.
    EXPECT_EQ(view.reports[0][0], "Bremora Report 2023-12-05 23:58:59");
    EXPECT_EQ(view.reports[0][13], "--23:58 G4ABC      2         2");
    EXPECT_EQ(view.reports[1], view.reports[0]);
}

TEST_F(MainFormReportTest, TheDayEndWritesTheDailyFileWhenAskedFor) {
    startForm("DAILY_REPORT=TRUE\r\n");
    hearAndClose(23, 58, "G4ABC", 3);
    hearAndClose(23, 59, "N0CALL-1", 1);
    EXPECT_EQ(readFile(folder / "BremoraReport5-Dec-2023.txt"),
              "Bremora Report 05/12/2023 23:59:57\r\n"
              "----------------------------------\r\n"
              "\r\n"
              "24 Hour Summary [23:58 to 23:59]\r\n"
              "--------------------------------\r\n"
              "--Minute Min 1 at 23:59\r\n"
              "--Minute Max 3 at 23:58\r\n"
              "--Total 4 packets in 00:01 hours\r\n"
              "\r\n"
              "Raw Data: \r\n"
              "----------\r\n"
              "Time    TopUser    TopTotal  Total\r\n"
              "----------------------------------\r\n"
              "--23:58 G4ABC      3         3\r\n"
              "--23:59 N0CALL-1   1         1\r\n"
              "\r\n"
              "End Of Report\r\n");
    EXPECT_TRUE(view.statuses.empty() || view.lastStatus() != kDailyReportError);
    // The store was cleared after the file was written.
    EXPECT_FALSE(form->loadCounter().minuteStore()[1439].filled);
}

TEST_F(MainFormReportTest, TheDayEndWritesTheDayAsCsvBesideTheDailyFile) {
    startForm("DAILY_REPORT=TRUE\r\n");
    hearAndClose(23, 58, "G4ABC", 3);
    hearAndClose(23, 59, "N0CALL-1", 1);
    const std::string csv = readFile(folder / "BremoraDay-5-Dec-2023.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2),
              "Time,Packets,Top User,Top Total,Busy %,Hop 0,Hop 1,Hop 2,Hop 3,Hop 4,Hop 5,Hop 6,"
              "Hop 7,Hop 8,Direct %,Digipeated %,Duplicate %\r\n");
    EXPECT_NE(csv.find("\r\n23:58,3,G4ABC,3,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n23:59,1,N0CALL-1,1,"), std::string::npos);
    // Three short frames from UI-View32 held the channel for about half a second.
    EXPECT_NE(csv.find("\r\n23:58,3,G4ABC,3,0.9"), std::string::npos) << csv;
}

TEST_F(MainFormReportTest, TheDayEndWritesTheChannelStationsBesideTheDaysCsvAndStartsAfresh) {
    startForm("DAILY_REPORT=TRUE\r\n");
    hearAndClose(23, 58, "G4ABC", 3);
    hearAndClose(23, 59, "N0CALL-1", 1);
    const std::string csv = readFile(folder / "BremoraStations-5-Dec-2023.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Station,Frames,Digipeated,Duplicates,Airtime s,Share %,First heard,Last heard,"
              "Median interval s,Path,Most hops,Advice");
    // The same status three times within 30 s, heard direct each time: three frames of its
    // own, none a copy.
    EXPECT_NE(csv.find("\r\nG4ABC,3,0,0,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nN0CALL-1,1,0,0,"), std::string::npos) << csv;
    EXPECT_TRUE(form->channelStations().stations().empty());
}

TEST_F(MainFormReportTest, NoDailyFileUnlessExactlyTrue) {
    startForm("DAILY_REPORT=true\r\n");
    hearAndClose(23, 59, "G4ABC", 1);
    EXPECT_FALSE(fs::exists(folder / dailyReportFileName(clock.now(), DateTimeTexts{})));
    EXPECT_FALSE(fs::exists(folder / dayCsvFileName(clock.now(), DateTimeTexts{})));
}

TEST_F(MainFormReportTest, ADailyFileThatCannotBeWrittenIsReportedInTheStatusLine) {
    startForm("DAILY_REPORT=TRUE\r\n");
    fs::create_directory(folder / "BremoraReport5-Dec-2023.txt");  // in the file's way
    hearAndClose(23, 59, "G4ABC", 1);
    EXPECT_EQ(view.lastStatus(), "Error producing daily report");
    EXPECT_FALSE(form->loadCounter().minuteStore()[1439].filled);
}

TEST_F(MainFormReportTest, TheWebPageGoesUpOnTheFifteenthTick) {
    startForm(
        "FTP_ENABLED=TRUE\r\nFTP_HOST=ftp.example.org:2121\r\nFTP_USERNAME=web\r\n"
        "FTP_DIRECTORY=www/live\r\n");
    writeFile(folder / "bremoralive.template", "<!-- BREMORA STATION CALLSIGN -->\n");
    for (int tick = 1; tick <= 14; ++tick)
        form->timer15MinuteTick();
    EXPECT_TRUE(uploader.uploads.empty());
    form->timer15MinuteTick();
    ASSERT_EQ(uploader.uploads.size(), 1u);
    const WebUpload& upload = uploader.uploads[0];
    EXPECT_EQ(upload.host, "ftp.example.org:2121");
    EXPECT_EQ(upload.username, "web");
    EXPECT_EQ(upload.directory, "www/live");
    EXPECT_EQ(upload.remoteName, "bremoralive.htm");
    EXPECT_EQ(upload.bytes, "N0CALL-10\r\n");
    // The page that goes up lies in the program folder; its temporary is gone.
    EXPECT_EQ(readFile(folder / "bremoralive.htm"), "N0CALL-10\r\n");
    EXPECT_FALSE(fs::exists(folder / "bremoralive.tmp"));
    uploader.finish();
    EXPECT_TRUE(view.statuses.empty());

    // The menu item does not restart the count.
    for (int tick = 1; tick <= 10; ++tick)
        form->timer15MinuteTick();
    form->reports().updateWebpageClick();
    uploader.finish();
    for (int tick = 11; tick <= 15; ++tick)
        form->timer15MinuteTick();
    EXPECT_EQ(uploader.uploads.size(), 3u);
}

TEST_F(MainFormReportTest, NothingHappensUnlessFtpIsEnabled) {
    startForm("FTP_ENABLED=True\r\n");
    writeFile(folder / "bremoralive.template", "x\n");
    for (int tick = 1; tick <= 15; ++tick)
        form->timer15MinuteTick();
    EXPECT_TRUE(view.statuses.empty());
    // The menu item is asked for by the user, who is told why nothing went up.
    form->reports().updateWebpageClick();
    EXPECT_TRUE(uploader.uploads.empty());
    EXPECT_FALSE(fs::exists(folder / "bremoralive.tmp"));
    EXPECT_EQ(view.lastingStatuses,
              std::vector<std::string>{
                  "Web page not uploaded: FTP is not enabled (Setup, Auto FTP Enabled)"});
}

// Only a page built whole goes up: the server keeps the page it had, and so does the
// program folder.
TEST_F(MainFormReportTest, AMissingTemplateUploadsNothingAndKeepsTheEarlierPage) {
    startForm("FTP_ENABLED=TRUE\r\n");
    writeFile(folder / "bremoralive.htm", "earlier\r\n");
    form->reports().updateWebpageClick();
    EXPECT_EQ(view.statuses, std::vector<std::string>{"Error creating web page"});
    EXPECT_TRUE(uploader.uploads.empty());
    EXPECT_EQ(readFile(folder / "bremoralive.htm"), "earlier\r\n");
}

TEST_F(MainFormReportTest, WithNoPageAtAllNothingIsUploadedOrLeftBehind) {
    startForm("FTP_ENABLED=TRUE\r\n");
    form->reports().updateWebpageClick();
    EXPECT_EQ(view.statuses, std::vector<std::string>{"Error creating web page"});
    EXPECT_EQ(view.lastingStatuses, view.statuses);
    EXPECT_TRUE(uploader.uploads.empty());
    EXPECT_FALSE(fs::exists(folder / "bremoralive.htm"));
    EXPECT_FALSE(fs::exists(folder / "bremoralive.tmp"));
}

TEST_F(MainFormReportTest, AFailedTransferSaysWhyInTheStatusLineAndTheErrorLog) {
    startForm("FTP_ENABLED=TRUE\r\n");
    writeFile(folder / "bremoralive.template", "x\n");
    form->reports().updateWebpageClick();
    EXPECT_TRUE(view.statuses.empty());
    uploader.finish("login refused");
    EXPECT_EQ(view.lastingStatuses,
              std::vector<std::string>{"Error doing web page update: login refused"});
    EXPECT_EQ(readFile(folder / "corvel32.err"),
              "\"Error doing web page update: login refused\"\r\n");
}

TEST_F(MainFormReportTest, AnUpdateWhileOneIsRunningIsSkipped) {
    startForm("FTP_ENABLED=TRUE\r\n");
    writeFile(folder / "bremoralive.template", "<!-- BREMORA PLACE UPLOAD TIME HERE -->\n");
    form->reports().updateWebpageClick();
    clock.advance(60);
    form->reports().updateWebpageClick();
    ASSERT_EQ(uploader.uploads.size(), 1u);
    // The running upload carries its own copy; the newer page waits for the next update.
    EXPECT_EQ(uploader.uploads[0].bytes, "05/12/2023 23:57:30\r\n");
    EXPECT_EQ(readFile(folder / "bremoralive.htm"), "05/12/2023 23:58:30\r\n");
    EXPECT_FALSE(fs::exists(folder / "bremoralive.tmp"));
    EXPECT_TRUE(view.statuses.empty());
}

}  // namespace
}  // namespace bremora
