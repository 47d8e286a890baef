// A dark desktop theme: the colours the windows were drawn with stay readable, check marks
// on the legend's swatches show, and the README's dark screenshots come from here.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include "core/util/contrast.h"
#include "gui/widgets/theme_colours.h"
#include "gui/window_test_support.h"
#include "gui/windows/probe_stats_window.h"
#include "gui/windows/setup_window.h"

namespace bremora::gui {
namespace {

// A fixed dark palette set on the application, so each themed widget is checked against the same
// dark Window, Base and text colours.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::AlternateBase, QColor(49, 54, 59));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::Button, QColor(49, 54, 59));
    dark.setColor(QPalette::ButtonText, QColor(252, 252, 252));
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    dark.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    dark.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    dark.setColor(QPalette::ToolTipText, QColor(252, 252, 252));
    return dark;
}

// Both colours go through toRgb and then contrastRatio, so a result of 1.0 means no contrast and
// larger means more readable.
double contrast(const QColor& a, const QColor& b) {
    return contrastRatio(toRgb(a), toRgb(b));
}

// The bool parameter picks the theme: true sets the dark palette for the test, false keeps the
// light one.
class ThemeTest : public testing::WindowTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The palette is saved before the dark one is set, and TearDown restores it only after the
        // window is gone, so later tests get the light palette back.
        saved_ = QApplication::palette();
        if (GetParam())
            QApplication::setPalette(darkPalette());
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(saved_);
    }
    // Assumes the named action exists; a missing name would dereference null.
    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }
    // Only writes a file when BREMORA_SCREENSHOT_DIR is set; otherwise the test checks colours
    // only.
    static void screenshot(QWidget* shown, const char* name) {
        if (const char* dir = getenv("BREMORA_SCREENSHOT_DIR"))
            EXPECT_TRUE(shown->grab().save(QString::fromLocal8Bit(dir) + "/" + name));
    }

  private:
    QPalette saved_;
};

TEST_P(ThemeTest, SetupsCaptionsAndReadOnlyFieldsRead) {
    startWindow();
    trigger("menuSetup");
    SetupWindow* setup = window->setupWindow();
    ASSERT_NE(setup, nullptr);
    // Text10 and Text11 are checked for text against their base colour, with 4.5 as the floor.
    for (const char* control : {"Text10", "Text11"}) {
        const QPalette palette = setup->field(control)->palette();
        EXPECT_GE(contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5)
            << control;
    }
    // Only the two caption labels are checked; the count proves both were found and none skipped.
    int captions = 0;
    for (QLabel* label : setup->findChildren<QLabel*>()) {
        if (label->text() != "General Settings" && label->text() != "FTP Settings")
            continue;
        ++captions;
        const QPalette palette = label->palette();
        // The label's own backgroundRole is used, since a caption need not be drawn on the Window
        // colour; captions get the lower floor of 3.0.
        EXPECT_GE(
            contrast(palette.color(QPalette::WindowText), palette.color(label->backgroundRole())),
            3.0);
        // In the light theme the caption keeps the colour it was drawn in.
        if (!GetParam())
            EXPECT_EQ(palette.color(QPalette::WindowText), QColor(128, 64, 0));
    }
    // Exactly two, so a renamed caption fails here rather than passing with nothing checked.
    EXPECT_EQ(captions, 2);
    if (GetParam()) {
        setup->show();
        // fullSize() lays the whole window out for the screenshot, and the short wait lets it
        // paint before it is grabbed.
        setup->resize(setup->fullSize());
        QTest::qWait(50);
        screenshot(setup, "setup-window-dark.png");
        window->show();
        screenshot(window.get(), "main-window-dark.png");
    }
}

TEST_P(ThemeTest, LegendMarksShowOnEverySwatch) {
    startWindow();
    trigger("menuProbeDisplayStats");
    ProbeStatsWindow* stats = window->probeStatsWindow();
    ASSERT_NE(stats, nullptr);
    // Check1 to Check10 are the legend's swatch boxes; each needs readable Text on Base for the
    // check mark and WindowText on Window for its label.
    for (int bucket = 1; bucket <= 10; ++bucket) {
        auto* box = stats->findChild<QCheckBox*>(QStringLiteral("Check%1").arg(bucket));
        ASSERT_NE(box, nullptr);
        const QPalette palette = box->palette();
        EXPECT_GE(contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5)
            << bucket;
        EXPECT_GE(contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)),
                  4.5)
            << bucket;
    }
    auto* caption = stats->findChild<QLabel*>("Label1");
    ASSERT_NE(caption, nullptr);
    EXPECT_GE(contrast(caption->palette().color(QPalette::WindowText),
                       caption->palette().color(QPalette::Window)),
              4.5);
}

// Names the instances Dark and Light instead of 1 and 0.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace bremora::gui
