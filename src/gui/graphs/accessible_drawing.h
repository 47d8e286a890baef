#pragma once
// Drawn widgets (graphs, the RX lamp, maps) as screen readers see them: one element of
// the given role with a name, and a description made at the moment it is asked for, so
// that a graph's description carries the figures it shows then.
#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

namespace bremora::gui {

// Call before anything asks for the widget's accessibility (showing it, naming it).
void describeDrawing(QWidget* widget, QAccessible::Role role, const QString& name,
                     std::function<QString()> describe);

}  // namespace bremora::gui
