// What a screen reader finds in every window: each control, list and drawing has a name,
// each graph a description with the figures it shows; and every window shows its dates
// in the one form.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

#include "gui/every_window.h"
#include "gui/graphs/graph_panel.h"
#include "gui/window_test_support.h"
#include "support/agw_frame.h"

namespace bremora::gui {
namespace {

// Roles a user operates, which walk requires to carry a name. Scroll bars inside a scroll area are
// the one exception walk allows.
bool interactive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::ScrollBar:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
    }
}

// Roles that show a picture rather than take input. These need a name as well, and a Chart also
// needs a description.
bool graphic(QAccessible::Role role) {
    return role == QAccessible::Graphic || role == QAccessible::Chart ||
           role == QAccessible::Canvas || role == QAccessible::Indicator;
}

// A scroll area's own scroll bars: the area is what a reader names.
bool partOfScrollArea(const QObject* object) {
    // Only the parent's object name marks a scroll bar as belonging to a scroll area. A null
    // object or an unnamed parent counts as a stand-alone control.
    const QObject* parent = object != nullptr ? object->parent() : nullptr;
    return parent != nullptr && parent->objectName().startsWith(QLatin1String("qt_scrollarea"));
}

// Where a control's value stands in for a name, it names nothing.
bool takesItsValueAsName(QAccessible::Role role) {
    return role == QAccessible::EditableText || role == QAccessible::ComboBox ||
           role == QAccessible::SpinBox;
}

// Walks the accessibility tree depth first, adding to unnamed the path of each control, graphic or
// drawn leaf without a usable name, and each chart without a description. Invalid and invisible
// nodes are skipped together with everything under them.
void walk(QAccessibleInterface* node, const QString& path, QStringList& unnamed) {
    if (node == nullptr || !node->isValid() || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    QObject* object = node->object();
    QWidget* widget =
        object != nullptr && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    const QString name = node->text(QAccessible::Name).trimmed();
    // Each step of the path is the object name followed by the role number in hex, so a failure
    // points at the exact node.
    const QString here = path + "/" + (object ? object->objectName() : QString()) + "[" +
                         QString::number(role, 16) + "]";
    // A drawn widget without controls of its own is a picture to a reader.
    const bool drawnLeaf = widget != nullptr && node->childCount() == 0 &&
                           (role == QAccessible::Client || role == QAccessible::Border) &&
                           widget->width() > 8 && widget->height() > 8;
    // Bars owned by a scroll area are excused, since the area carries the name. A drawn leaf is
    // checked only when it is larger than 8 pixels each way.
    if ((interactive(role) && !partOfScrollArea(object)) || graphic(role) || drawnLeaf) {
        // An editable field, combo box or spin box with no accessibleName, whose spoken name is
        // just its current value, counts as unnamed.
        const bool valueOnly = takesItsValueAsName(role) &&
                               (widget == nullptr || widget->accessibleName().isEmpty()) &&
                               name == node->text(QAccessible::Value).trimmed();
        if (name.isEmpty() || valueOnly)
            unnamed << here;
        else if (role == QAccessible::Chart && node->text(QAccessible::Description).isEmpty())
            unnamed << here + " (no description)";
    }
    // A list's or a table's entries carry their own texts; a combo box's text field is
    // read as the combo box.
    if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
        role == QAccessible::ComboBox)
        return;
    // Lists, tables, trees and combo boxes returned above, so only containers reach here and their
    // children are walked.
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), here, unnamed);
}

// A window test that starts with one received packet, so the graphs, lists and lamp have figures
// to show and describe.
class AccessibilityTest : public testing::WindowTest {
  protected:
    void startWithTraffic() {
        writeIni(testing::settingsWithMaps(folder));
        startWindow();
        // Feeds one AGW monitor frame as if it had arrived over the link, before any window is
        // checked.
        window->form().agwLink().dataArrived(bremora::testing::agwFrameBytes(
            'U', " 1:Fm G4ABC-9 To APRS Via WIDE1-1,WIDE2-2 <UI pid=F0 Len=9 >\r!position\r"));
    }
};

TEST_F(AccessibilityTest, EveryControlListAndDrawingOfEveryWindowHasAName) {
    startWithTraffic();
    // Each window is shown and settled before the walk, because invisible nodes are skipped. The
    // unnamed paths are joined and compared with empty text, so a failure lists every one of them
    // at once.
    testing::openEveryWindow(*window, folder, [](const char* name, QWidget* shown) {
        ASSERT_NE(shown, nullptr) << name;
        shown->show();
        settle();
        QStringList unnamed;
        walk(QAccessible::queryAccessibleInterface(shown), QString::fromLatin1(name), unnamed);
        EXPECT_EQ(unnamed.join(QLatin1Char('\n')).toStdString(), "") << name;
    });
}

TEST_F(AccessibilityTest, AGraphsDescriptionReadsItsFigures) {
    startWithTraffic();
    // With a single packet just in, the 24-hour graph has no stored minute yet. The graph of
    // seconds counts 1, and the lamp is described as lit.
    QAccessibleInterface* day = QAccessible::queryAccessibleInterface(window->panel("Picture1"));
    ASSERT_NE(day, nullptr);

    EXPECT_EQ(day->role(), QAccessible::Chart);
    EXPECT_EQ(day->text(QAccessible::Name), "Packets / 1 Minute / 24 Hours");
    EXPECT_TRUE(day->text(QAccessible::Description)
                    .startsWith("Packets per minute over 24 hours: no minute stored yet"));
    QAccessibleInterface* seconds =
        QAccessible::queryAccessibleInterface(window->panel("Picture4"));
    EXPECT_EQ(seconds->text(QAccessible::Description),
              "Packets by second of the current minute: 1 so far");
    QAccessibleInterface* lamp = QAccessible::queryAccessibleInterface(window->rxLamp());
    EXPECT_EQ(lamp->text(QAccessible::Name), "RX lamp");
    EXPECT_TRUE(lamp->text(QAccessible::Description).startsWith("Lit"));
}

// Every text a window shows, from labels, fields, lists and tables.
QStringList shownTexts(QWidget* shown) {
    // Takes the texts of labels, line edits and list-widget rows, and every cell of every table
    // model, including rows that are scrolled out of view.
    QStringList texts;
    for (QLabel* label : shown->findChildren<QLabel*>())
        texts << label->text();
    for (QLineEdit* edit : shown->findChildren<QLineEdit*>())
        texts << edit->text();
    for (QListWidget* list : shown->findChildren<QListWidget*>()) {
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
    }
    for (QTableView* table : shown->findChildren<QTableView*>()) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            for (int column = 0; column < table->model()->columnCount(); ++column)
                texts << table->model()->index(row, column).data().toString();
        }
    }
    return texts;
}

TEST_F(AccessibilityTest, EveryWindowShowsItsDatesInOneForm) {
    startWithTraffic();
    // Day and month of one or two digits, split by dots or slashes and followed by a four-digit
    // year: a form no window may show.
    const QRegularExpression otherForms(QStringLiteral(R"(\b\d{1,2}[./]\d{1,2}[./]\d{4}\b)"));
    testing::openEveryWindow(*window, folder, [&](const char* name, QWidget* shown) {
        ASSERT_NE(shown, nullptr) << name;
        for (const QString& text : shownTexts(shown))
            EXPECT_FALSE(otherForms.match(text).hasMatch()) << name << ": " << text.toStdString();
    });
    // The report names its day in that form.
    ASSERT_NE(window->reportWindow(), nullptr);
    // The report's first row must carry its day as year-month-day followed by hours, minutes and
    // seconds.
    const QString first = window->reportWindow()->findChild<QListWidget*>("List1")->item(0)->text();
    EXPECT_TRUE(first.contains(QRegularExpression(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << first.toStdString();
}

}  // namespace
}  // namespace bremora::gui
