// Every window opens within a 1280 x 800 screen and stays usable on a 1024 x 600 one, at
// the desktop's default font and at a 14-point one; Escape closes every window but the
// main one.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include "gui/every_window.h"
#include "gui/window_test_support.h"

namespace bremora::gui {
namespace {

// The opening size and the size each window asks for must fit kScreen; only the least size a
// window can shrink to is held to kSmallScreen.
constexpr QSize kScreen(1280, 800);
constexpr QSize kSmallScreen(1024, 600);

// The parameter is a point size, and 0 leaves the desktop's default font in place.
class WindowSizeTest : public testing::WindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The application font belongs to the whole process, so it is kept here and put back in
        // TearDown; otherwise a 14-point run would carry over into later tests.
        saved_ = QApplication::font();
        if (GetParam() > 0) {
            QFont font = saved_;
            font.setPointSize(GetParam());
            QApplication::setFont(font);
        }
    }
    void TearDown() override {
        // The window is gone before the font is restored, so no open widget sees the font change
        // back.
        WindowTest::TearDown();
        QApplication::setFont(saved_);
    }

  private:
    QFont saved_;
};

// Both sides must fit: 1300 x 700 fails against 1280 x 800 on width alone.
bool within(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

std::string text(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

TEST_P(WindowSizeTest, EveryWindowFitsTheScreen) {
    writeIni(testing::settingsWithMaps(folder));
    startWindow();
    int windows = 0;
    testing::openEveryWindow(*window, folder, [&](const char* name, QWidget* shown) {
        ASSERT_NE(shown, nullptr) << name;
        shown->show();
        settle();
        ++windows;
        EXPECT_TRUE(within(shown->sizeHint(), kScreen))
            << name << " wants " << text(shown->sizeHint());
        EXPECT_TRUE(within(shown->size(), kScreen)) << name << " opens at " << text(shown->size());
        // Each side takes the larger of the hint and the set minimum; a hint of 900 x 650 with a
        // minimum of 1000 x 400 gives 1000 x 650, which fails the 600 height.
        const QSize least = shown->minimumSizeHint().expandedTo(shown->minimumSize());
        EXPECT_TRUE(within(least, kSmallScreen)) << name << " needs at least " << text(least);
    });
    // The count shows the callback ran for each window, so adding or removing a window means
    // changing this number.
    EXPECT_EQ(windows, 11);
}

TEST_P(WindowSizeTest, EscapeClosesEveryWindowButTheMainOne) {
    writeIni(testing::settingsWithMaps(folder));
    startWindow();
    testing::openEveryWindow(*window, folder, [&](const char* name, QWidget* shown) {
        ASSERT_NE(shown, nullptr) << name;
        // The main window must stay open under Escape, which the check after the loop confirms.
        if (shown == window.get())
            return;
        shown->show();
        shown->activateWindow();
        settle();
        // The pointer turns null if the window was deleted on close by settle's deferred delete,
        // so a deleted window and a hidden one both pass.
        const QPointer<QWidget> open = shown;
        // Escape goes to the focused child, where key events land, or to the window itself when
        // nothing has focus.
        QTest::keyClick(shown->focusWidget() != nullptr ? shown->focusWidget() : shown,
                        Qt::Key_Escape);
        settle();
        EXPECT_TRUE(open.isNull() || !open->isVisible()) << name;
    });
    EXPECT_TRUE(window->isVisible());
}

// The runs are named DefaultFont and 14Point.
INSTANTIATE_TEST_SUITE_P(Fonts, WindowSizeTest, ::testing::Values(0, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("DefaultFont")
                                                    : std::to_string(info.param) + "Point";
                         });

}  // namespace
}  // namespace bremora::gui
