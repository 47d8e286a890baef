// The web page's upload against a real vsftpd on loopback: the bytes that land on the
// server's disk, and the messages when the upload fails.
#include <gtest/gtest.h>

#include <ostream>

#include <QTcpServer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "core/app/main_form.h"
#include "core/config/password_scramble.h"
#include "gui/links/curl_web_uploader.h"
#include "peer/direwolf_peer.h"
#include "peer/vsftpd_peer.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

using testing::readFile;
using testing::writeFile;

// One server serves the whole suite. It stays null when vsftpd cannot run here or fails to start;
// SetUp then skips in the first case and fails in the second.
class WebUploadTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string reason = testing::VsftpdPeer::unavailableReason();
        if (!reason.empty())
            return;
        server = std::make_unique<testing::VsftpdPeer>();
        if (!server->start())
            server.reset();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        const std::string reason = testing::VsftpdPeer::unavailableReason();
        if (!reason.empty())
            GTEST_SKIP() << "Skipped: " << reason;
        ASSERT_NE(server, nullptr) << "vsftpd did not start";
        // Each test gets a folder named after the test and emptied first, so nothing left from an
        // earlier run counts.
        folder = fs::temp_directory_path() /
                 ("bremora-upload-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        // The template puts each of the two markers on its own line, and the generated page is
        // compared with kPage.
        writeFile(folder / "bremoralive.template",
                  "<html><body>\n<h1><!-- BREMORA STATION CALLSIGN --></h1>\n"
                  "<p><!-- BREMORA PLACE UPLOAD TIME HERE --></p>\n</body></html>\n");
    }
    void TearDown() override {
        unsetenv("WINEPREFIX");
        fs::remove_all(folder);
    }

    // Starts the form with these FTP settings, asks for the update and waits for its end.
    void update(const std::string& host, const std::string& password,
                const std::string& directory) {
        PasswordScramble scramble;
        scramble.fillScrambleTable();
        // The ini holds the password in the form produced by encrypt, which runs after the
        // scramble table is filled.
        writeFile(folder / "bremora.ini",
                  "CALLSIGN=N0CALL-10\r\nCOMMS=NONE\r\nFTP_ENABLED=TRUE\r\n"
                  "FTP_HOST=" +
                      host + "\r\nFTP_USERNAME=" + server->user() + "\r\nFTP_PASSWORD=" +
                      scramble.encrypt(password) + "\r\nFTP_DIRECTORY=" + directory + "\r\n");
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->reports().setDateTimeTexts(DateTimeTexts{});
        form->reports().setWebUploader(&uploader);
        form->startUp();
        // Cleared after startUp, so the statuses left are those produced by the update alone.
        view.statuses.clear();
        form->reports().updateWebpageClick();
        // A failed assertion here only returns from update; the calling test goes on and its own
        // checks then fail.
        ASSERT_TRUE(testing::waitFor([this] { return !uploader.busy(); }, 90000));
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server->port()); }

    // The status counters' ok and error uploads, once the update has been counted.
    std::pair<std::uint64_t, std::uint64_t> countedUploads() const {
        // The result of waitFor is ignored: if nothing is ever counted, the pair is {0, 0} and the
        // caller's comparison fails.
        const LiveCounters& counters = form->liveCounters();
        testing::waitFor([&] { return counters.webUploadsOk() + counters.webUploadsError() > 0; },
                         5000);
        return {counters.webUploadsOk(), counters.webUploadsError()};
    }

    static std::unique_ptr<testing::VsftpdPeer> server;
    fs::path folder;
    // Day first in the page: 2023-12-11 10:03:20 appears in kPage as "11/12/2023 10:03:20".
    testing::FakeClock clock{{2023, 12, 11, 10, 3, 20}};
    testing::RecordingMainView view;
    testing::RecordingTransport transport;
    gui::CurlWebUploader uploader;
    std::unique_ptr<MainForm> form;
};

std::unique_ptr<testing::VsftpdPeer> WebUploadTest::server;

// Each marker line of the template is replaced whole, so the h1 and p tags are gone. The lines end
// in CRLF although the template uses LF.
const std::string kPage =
    "<html><body>\r\n"
    "N0CALL-10\r\n"
    "11/12/2023 10:03:20\r\n"
    "</body></html>\r\n";

struct DirectoryCase {
    const char* name;
    std::string directory;  // FTP_DIRECTORY
    std::string existing;   // made on the server beforehand
    std::string landsIn;    // where the page lands under the FTP root
};
// gtest prints the case name in its messages instead of the struct's bytes.
void PrintTo(const DirectoryCase& c, std::ostream* out) {
    *out << c.name;
}

class WebUploadDirectoryTest : public WebUploadTest,
                               public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(WebUploadDirectoryTest, ThePageLandsWholeOnTheServer) {
    const DirectoryCase& c = GetParam();
    if (!c.existing.empty())
        ASSERT_TRUE(server->makeFolder(c.existing));
    update(host(), server->password(), c.directory);
    EXPECT_TRUE(view.statuses.empty()) << view.lastStatus();
    // The page must arrive whole both on the server's disk and in the local program folder.
    EXPECT_EQ(readFile(fs::path(server->root()) / c.landsIn / "bremoralive.htm"), kPage);
    EXPECT_EQ(readFile(folder / "bremoralive.htm"), kPage);
    EXPECT_EQ(countedUploads(), std::make_pair(std::uint64_t{1}, std::uint64_t{0}));
}

INSTANTIATE_TEST_SUITE_P(
    Directories, WebUploadDirectoryTest,
    ::testing::Values(DirectoryCase{"None", "", "", ""},
                      DirectoryCase{"Relative", "www/live", "www/live", "www/live"},
                      DirectoryCase{"Absolute", "/pages", "pages", "pages"},
                      DirectoryCase{"NotYetThere", "new/deeper", "", "new/deeper"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebUploadTest, AWrongPasswordShowsTheUpdateError) {
    update(host(), "not-the-password", "");
    EXPECT_EQ(view.statuses,
              std::vector<std::string>{"Error doing web page update: login refused"});
    EXPECT_EQ(countedUploads(), std::make_pair(std::uint64_t{0}, std::uint64_t{1}));
    // The password is the server's only: never in the log.
    const std::string log = readFile(folder / "corvel32.err");
    EXPECT_EQ(log, "\"Error doing web page update: login refused\"\r\n");
}

// The server accepts the login and the change of directory, then refuses the file.
TEST_F(WebUploadTest, AFileTheServerRefusesShowsTheUpdateError) {
    const fs::path locked = fs::path(server->root()) / "locked";
    fs::create_directory(locked);  // the server's root user owns it: not writable for the user
    update(host(), server->password(), "locked");
    EXPECT_EQ(view.statuses,
              std::vector<std::string>{"Error doing web page update: server refused the file"});
    EXPECT_FALSE(fs::exists(locked / "bremoralive.htm"));
}

TEST_F(WebUploadTest, NoServerListeningShowsTheUpdateError) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The port is bound and then released, so nothing listens on it, and the expected message
    // names that host:port.
    const std::string unused = "127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    update(unused, server->password(), "");
    EXPECT_EQ(view.statuses,
              std::vector<std::string>{"Error doing web page update: cannot reach " + unused});
}

}  // namespace
}  // namespace bremora
