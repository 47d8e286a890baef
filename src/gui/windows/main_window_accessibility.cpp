/*
 * Gives the main window's four graphs, RX lamp, two lists, two buttons and status line names and
 * descriptions for screen readers. The graphs, lamp and status line go through describeDrawing
 * with a lambda, so their text is built from the form's load counter, the probe table or the
 * widget's state when it is read, not fixed here. The lambdas capture the form, load counter, lamp
 * and status line by reference or pointer, so these must outlive the window's accessible
 * descriptions.
 */
#include "gui/windows/main_window_accessibility.h"

#include <QFrame>
#include <QPushButton>

#include "core/app/graph_descriptions.h"
#include "core/probe/probe_table.h"
#include "core/stats/load_counter.h"
#include "gui/graphs/accessible_drawing.h"
#include "gui/graphs/graph_panel.h"
#include "gui/program/latin1.h"
#include "gui/widgets/line_list.h"
#include "gui/widgets/status_line.h"
#include "gui/windows/main_window.h"

namespace bremora::gui {

void describeMainWindow(MainWindow& window) {
    const MainForm& form = window.form();
    // Captured by reference in the first three lambdas, so it must stay alive as long as those
    // descriptions can be read.
    const LoadCounter& load = form.loadCounter();
    describeDrawing(
        window.panel("Picture1"), QAccessible::Chart,
        QStringLiteral("Packets / 1 Minute / 24 Hours"), [&load] {
            // Each graph lambda passes core text through latin1; the day graph takes the stored
            // minutes, the last stored minute and both busy percentages.
            return latin1(dayGraphDescription(load.minuteStore(), load.lastStoredMinute(),
                                              load.minuteBusyPercent(), load.recentBusyPercent()));
        });
    describeDrawing(
        window.panel("Picture5"), QAccessible::Chart,
        QStringLiteral("Packets / 1 Minute / 10 Minutes"), [&load] {
            return latin1(windowGraphDescription(load.windowBars(), load.windowMinutes()));
        });
    describeDrawing(window.panel("Picture4"), QAccessible::Chart,
                    QStringLiteral("Distribution / 1 Minute"),
                    [&load] { return latin1(distributionGraphDescription(load.minutePackets())); });
    describeDrawing(
        window.panel("Picture8"), QAccessible::Chart, QStringLiteral("% Reliability / Digi Hops"),
        [&form] { return latin1(hopGraphDescription(form.probeTable().hopSummary())); });
    QFrame* lamp = window.rxLamp();
    describeDrawing(lamp, QAccessible::Indicator, QStringLiteral("RX lamp"), [lamp] {
        // The lamp's state is read back from its window colour: only exact pure green counts as
        // lit, so any other lit colour would read as dark.
        return lamp->palette().color(QPalette::Window) == QColor(0, 255, 0)
                   ? QStringLiteral("Lit: a packet was heard in the last second")
                   : QStringLiteral("Dark: no packet in the last second");
    });

    window.monitorList()->setAccessibleName(QStringLiteral("Bremora Mon Stations"));
    window.monitorList()->setAccessibleDescription(
        QStringLiteral("Monitor stations heard with their packets in the last 10 minutes"));
    window.probeList()->setAccessibleName(QStringLiteral("Probe Mon Stations"));
    window.probeList()->setAccessibleDescription(
        QStringLiteral("Callsign / Reliability Percentage / Digis Used to get to you"));
    window.mapDisplayButton()->setAccessibleDescription(
        QStringLiteral("Opens the map chooser and then the map with the monitor stations"));
    window.colourButton()->setAccessibleName(QStringLiteral("Map text colour"));
    window.colourButton()->setAccessibleDescription(
        QStringLiteral("The colour used for the text on the map; a click takes the next one"));
    StatusLine* status = window.statusLabel();
    describeDrawing(status, QAccessible::StatusBar, QStringLiteral("Status line"),
                    [status] { return status->text(); });
}

}  // namespace bremora::gui
