// The live web page on a full disk: the page on show and on the server stays whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/report/web_page.h"
#include "core/report/web_publisher.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/small_disk.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// Stands in for the FTP side. It is never busy, keeps the bytes of each upload and calls done at
// once with an empty text. The second update shows that this adds no status.
class CountingUploader : public WebUploader {
  public:
    bool busy() const override { return false; }
    void startUpload(WebUpload upload, std::function<void(const std::string&)> done) override {
        uploads.push_back(std::move(upload.bytes));
        done("");
    }
    std::vector<std::string> uploads;
};

// Every hour busy: a page of some 15 KB, larger than what is left below.
std::unique_ptr<MinuteStore> busyDay() {
    // Each of the 1440 minutes is filled with 40 packets, so every hour totals 60 × 40 = 2400 and
    // every hour gets a row.
    auto store = std::make_unique<MinuteStore>();
    for (std::size_t m = 0; m < 1440; ++m) {
        (*store)[m].filled = true;
        (*store)[m].packets = 40;
    }
    return store;
}

TEST(WebPageOnAFullDisk, KeepsTheOldPageUploadsNothingAndRecoversWhenThereIsRoom) {
    const fs::path folder = testing::freshTestFolder();
    // onSmallDisk runs the lambda on a 64 KB disk at the folder. It gives no value where the
    // system cannot make one. The lambda returns an empty text when all holds, or the first thing
    // that went wrong.
    const auto outcome = testing::onSmallDisk(folder, 64 * 1024, [&]() -> std::string {
        const std::string livePage = "<p>the good live page</p>\r\n";
        writeFile(folder / "bremoralive.template", "<!-- BREMORA PLACE 24 HOUR GRAPH HERE -->\n");
        writeFile(folder / "bremoralive.htm", livePage);
        // The template and the live page are written before the filler takes the rest of the room,
        // so only the new build runs short.
        testing::fillDisk(folder / "filler");

        Settings settings;
        settings.FTP_ENABLED = "TRUE";
        const testing::FakeClock clock;
        const DateTimeTexts texts;
        const auto store = busyDay();
        std::vector<std::string> statuses;
        WebPublisher publisher(folder, settings, clock, texts, *store,
                               [&](const std::string& text) { statuses.push_back(text); });
        CountingUploader uploader;
        publisher.setUploader(&uploader);

        // On the full disk the build fails as a whole. There is exactly one status, nothing is
        // uploaded, the old live page is unchanged and no temporary page is left.
        publisher.updateWebPage();
        if (statuses != std::vector<std::string>{"Error creating web page"})
            return "the full disk was not reported as a failed build";
        if (!uploader.uploads.empty())
            return "a page went up from a failed build";
        if (readFile(folder / "bremoralive.htm") != livePage)
            return "the live page was not kept: " + readFile(folder / "bremoralive.htm");
        if (fs::exists(folder / "bremoralive.tmp"))
            return "the cut temporary page was left behind";

        // Removing the filler gives room again. The same publisher must then build without a
        // status and send exactly the page now on disk.
        fs::remove(folder / "filler");
        statuses.clear();
        publisher.updateWebPage();
        const std::string page = readFile(folder / "bremoralive.htm");
        if (!statuses.empty() || uploader.uploads.size() != 1 || uploader.uploads[0] != page)
            return "with room again the page was not built and sent";
        std::size_t rows = 0;
        for (std::size_t at = page.find("<tr"); at != std::string::npos;
             at = page.find("<tr", at + 1))
            ++rows;
        // One header row plus 24 hour rows makes 25. The closing row ending shows the page was
        // written to its end and not cut short.
        if (rows != 25 || !page.ends_with("</tr>\r\n"))
            return "the page is not whole: " + std::to_string(rows) + " rows";
        return "";
    });
    fs::remove_all(folder);
    if (!outcome)
        GTEST_SKIP() << "this system gives a test no mount namespace for a small tmpfs";
    EXPECT_EQ(*outcome, "");
}

}  // namespace
}  // namespace bremora
