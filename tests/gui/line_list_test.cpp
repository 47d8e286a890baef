// The main window's list boxes: their lines, what the views hear of each change, and
// the changes of a frame applied together with the same result as one by one.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "gui/widgets/line_list.h"
#include "gui/widgets/line_list_model.h"
#include "gui/widgets/paced_list.h"
#include "gui/widgets/repaint_pacer.h"

namespace bremora::gui {
namespace {

// Collects the model's lines in row order, to compare whole lists at once.
std::vector<std::string> linesOf(const LineListModel& model) {
    std::vector<std::string> lines;
    for (int row = 0; row < model.count(); ++row)
        lines.push_back(model.line(row));
    return lines;
}

// What the views were told, one entry per signal.
struct ModelSignals {
    // The spies start counting when they are built, so each test builds them after seeding its
    // model and only the changes under test are counted.
    explicit ModelSignals(LineListModel& model)
        : inserted(&model, &LineListModel::rowsInserted),
          removed(&model, &LineListModel::rowsRemoved),
          changed(&model, &LineListModel::dataChanged),
          reset(&model, &LineListModel::modelReset) {}
    // The sum over all four kinds; zero means the views were told nothing.
    int total() const {
        return static_cast<int>(inserted.count() + removed.count() + changed.count() +
                                reset.count());
    }
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy changed;
    QSignalSpy reset;
};

TEST(LineListModelTest, DropAndAppendIsOneRemovalAndOneInsertion) {
    LineListModel model;
    // The first argument is how many lines are dropped from the top before the rest are appended;
    // 0 here only seeds two lines.
    model.dropTopAndAppend(0, std::vector<std::string>{"G4ABC      5", "M0XYZ      7"});
    ModelSignals heard(model);
    // Dropping one and appending three gives one removal of row 0 to 0 and one insertion of rows 1
    // to 3, the first and last rows being the spies' arguments 1 and 2.
    model.dropTopAndAppend(
        1, std::vector<std::string>{"G4ABC      6", "2E0AAA     1", "N0DIG      3"});
    EXPECT_EQ(linesOf(model), (std::vector<std::string>{"M0XYZ      7", "G4ABC      6",
                                                        "2E0AAA     1", "N0DIG      3"}));
    ASSERT_EQ(heard.removed.count(), 1);
    EXPECT_EQ(heard.removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(heard.removed.at(0).at(2).toInt(), 0);
    ASSERT_EQ(heard.inserted.count(), 1);
    EXPECT_EQ(heard.inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(heard.inserted.at(0).at(2).toInt(), 3);
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), "G4ABC      6");
}

TEST(LineListModelTest, ALineSetToItsOwnTextTellsTheViewsNothing) {
    LineListModel model;
    model.dropTopAndAppend(0, std::vector<std::string>{"G4ABC      100%  ( 1 )"});
    ModelSignals heard(model);
    // Setting a line to its own text, or a row past the end such as 3 in a list of one, returns
    // false and sends no signal.
    EXPECT_FALSE(model.setLine(0, "G4ABC      100%  ( 1 )"));
    EXPECT_FALSE(model.setLine(3, "M0XYZ      50%   ( 2 )"));
    EXPECT_EQ(heard.total(), 0);
    // A real change returns true and sends one dataChanged.
    EXPECT_TRUE(model.setLine(0, "G4ABC      67%   ( 1 )"));
    EXPECT_EQ(heard.changed.count(), 1);
    EXPECT_EQ(model.line(0), "G4ABC      67%   ( 1 )");
}

TEST(LineListModelTest, ReplacingTellsOnlyOfTheLinesThatDiffer) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
        int inserted, removed, changed;
    };
    // replaceAll must send one dataChanged for the lines that differ, one insertion for added
    // lines and one removal for lost ones, and never a reset; in the last case A 1 becomes B 2 and
    // C 3 is added.
    const Case cases[] = {
        {"same", {"A 1", "B 2", "C 3"}, {"A 1", "B 2", "C 3"}, 0, 0, 0},
        {"one changed", {"A 1", "B 2", "C 3"}, {"A 1", "B 9", "C 3"}, 0, 0, 1},
        {"shorter", {"A 1", "B 2", "C 3"}, {"A 1"}, 0, 1, 0},
        {"longer", {"A 1"}, {"A 1", "B 2", "C 3"}, 1, 0, 0},
        {"emptied", {"A 1", "B 2"}, {}, 0, 1, 0},
        {"all changed and longer", {"A 1"}, {"B 2", "C 3"}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        LineListModel model;
        model.dropTopAndAppend(0, c.before);
        ModelSignals heard(model);
        model.replaceAll(c.after);
        EXPECT_EQ(linesOf(model), c.after) << c.name;
        EXPECT_EQ(heard.inserted.count(), c.inserted) << c.name;
        EXPECT_EQ(heard.removed.count(), c.removed) << c.name;
        EXPECT_EQ(heard.changed.count(), c.changed) << c.name;
        EXPECT_EQ(heard.reset.count(), 0) << c.name;
    }
}

// Step by step: B, then A B, then 7 lies past the end so D goes last, then C at 2 gives A B C D.
TEST(LineListModelTest, InsertsWhereAskedAndPastTheEndAtTheEnd) {
    LineListModel model;
    model.insertLine(0, "B");
    model.insertLine(0, "A");
    model.insertLine(7, "D");
    model.insertLine(2, "C");
    EXPECT_EQ(linesOf(model), (std::vector<std::string>{"A", "B", "C", "D"}));
}

class PacedListTest : public ::testing::Test {
  protected:
    // A sized list, so it has a viewport to lay rows out in; the pacer holds queued changes until
    // flush().
    PacedListTest() { list.resize(200, 120); }

    RepaintPacer pacer;
    LineList list{nullptr};
};

TEST_F(PacedListTest, AFrameOfAppendsEndsAsTheAppendsOneByOne) {
    // Lines kept at most three, as the window's list keeps 51: more appends in one frame
    // than the list holds, some of them dropped again before the frame.
    PacedList paced(&list, pacer, true);
    std::vector<std::string> expected;
    const auto append = [&](const std::string& line) {
        // The helper keeps at most three lines in expected and tells append to drop the top once
        // the list is full, as the list in the window does.
        const bool drop = expected.size() >= 3;
        if (drop)
            expected.erase(expected.begin());
        expected.push_back(line);
        paced.append(line, drop);
    };
    append("G4ABC      1");
    pacer.flush();
    ModelSignals heard(list.lines());
    for (int i = 2; i <= 7; ++i)
        append("G4ABC      " + std::to_string(i));
    // Queued changes wait for the pacer, so only the flushed first line is in the list.
    EXPECT_EQ(list.count(), 1);  // nothing before the frame
    pacer.flush();
    EXPECT_EQ(linesOf(list.lines()), expected);
    EXPECT_EQ(heard.removed.count(), 1);
    EXPECT_EQ(heard.inserted.count(), 1);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.line(2), QStringLiteral("G4ABC      7"));
}

TEST_F(PacedListTest, MixedChangesApplyInTheOrderTheyCame) {
    PacedList paced(&list, pacer, false);
    // Trace of the first frame: A 1 B 2, then C 3 at row 1 gives A 1 C 3 B 2, then row 0 becomes A
    // 4.
    paced.replaceAll({"A 1", "B 2"});
    paced.insert(1, "C 3");
    paced.set(0, "A 4");
    pacer.flush();
    EXPECT_EQ(linesOf(list.lines()), (std::vector<std::string>{"A 4", "C 3", "B 2"}));
    // In the second frame replaceAll discards the earlier set of row 2, and E 7 goes after D 6.
    paced.set(2, "B 5");
    paced.replaceAll({"D 6"});
    paced.insert(1, "E 7");
    pacer.flush();
    EXPECT_EQ(linesOf(list.lines()), (std::vector<std::string>{"D 6", "E 7"}));
    // Without following the newest line, nothing is selected.
    EXPECT_EQ(list.currentRow(), -1);
}

TEST_F(PacedListTest, NewProbingStationsOfAFrameAreOneInsertion) {
    // Each new station takes the row after the last; inserts elsewhere stay their own.
    PacedList paced(&list, pacer, false);
    paced.replaceAll({"G4ABC      100%  ( 1 )"});
    pacer.flush();
    ModelSignals heard(list.lines());
    // Inserts at 1, 2 and 3 each land just after the previous one and form one insertion; the
    // insert at row 0 stays a second one, and the total of 2 means nothing else was sent.
    paced.insert(1, "M0XYZ      100%  ( 2 )");
    paced.insert(2, "G7DEF-9    100%  ( 0 )");
    paced.insert(3, "2E0KLM     100%  ( 3 )");
    paced.insert(0, "EI2GHJ     100%  ( 1 )");
    pacer.flush();
    EXPECT_EQ(linesOf(list.lines()),
              (std::vector<std::string>{"EI2GHJ     100%  ( 1 )", "G4ABC      100%  ( 1 )",
                                        "M0XYZ      100%  ( 2 )", "G7DEF-9    100%  ( 0 )",
                                        "2E0KLM     100%  ( 3 )"}));
    EXPECT_EQ(heard.inserted.count(), 2);
    EXPECT_EQ(heard.total(), 2);
}

TEST_F(PacedListTest, ChangesThatLeaveEveryLineAsItStandsAreNoChange) {
    PacedList paced(&list, pacer, false);
    paced.replaceAll({"G4ABC      100%  ( 1 )", "M0XYZ      67%   ( 2 )"});
    pacer.flush();
    ModelSignals heard(list.lines());
    // A set to the same text and a replaceAll with the same lines leave every line as it was, so
    // the flush sends no signal.
    paced.set(1, "M0XYZ      67%   ( 2 )");
    paced.replaceAll({"G4ABC      100%  ( 1 )", "M0XYZ      67%   ( 2 )"});
    pacer.flush();
    EXPECT_EQ(heard.total(), 0);
}

TEST(LineListTest, DrawsItsLinesAsPlainTextInTheListFont) {
    LineList blank(nullptr);
    LineList list(nullptr);
    // Both lists are shown and exposed so their viewports paint when grabbed; the blank one is the
    // image to differ from.
    for (LineList* shown : {&blank, &list}) {
        shown->resize(220, 80);
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    }
    // Markup and a control byte are kept as plain text in the line, with no HTML interpretation.
    list.lines().dropTopAndAppend(0, std::vector<std::string>{"<b>G4ABC</b> 5", "M0XYZ \x01 7"});
    list.setCurrentRow(1);
    EXPECT_NE(list.viewport()->grab().toImage(), blank.viewport()->grab().toImage());
    EXPECT_EQ(list.line(0), QStringLiteral("<b>G4ABC</b> 5"));
    EXPECT_EQ(list.currentRow(), 1);
    // A row past the end gives an empty string.
    EXPECT_EQ(list.line(5), QString());
    // Every row is one line of the list's font, one below the other.
    const QRect first = list.visualRect(list.lines().index(0));
    const QRect second = list.visualRect(list.lines().index(1));
    // Rows are at least one font line high, of equal height, and the second starts on the pixel
    // after the first ends.
    EXPECT_GE(first.height(), list.fontMetrics().height());
    EXPECT_EQ(second.top(), first.bottom() + 1);
    EXPECT_EQ(second.height(), first.height());
}

}  // namespace
}  // namespace bremora::gui
