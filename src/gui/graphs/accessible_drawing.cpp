/*
 * Lets screen readers see a drawn widget. describeDrawing installs a factory once and attaches a
 * Describer child that holds the role and a callback. When Qt asks for the widget's interface,
 * drawingFactory finds that child and answers with a DrawingInterface, whose description calls the
 * callback each time it is read.
 */
#include "gui/graphs/accessible_drawing.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace bremora::gui {

namespace {

// Kept as a child of the drawn widget, where the accessibility factory finds it.
class Describer : public QObject {
  public:
    Describer(QWidget* widget, QAccessible::Role role, std::function<QString()> describe)
        : QObject(widget), role_(role), describe_(std::move(describe)) {
        setObjectName(QStringLiteral("accessibleDescriber"));
    }
    QAccessible::Role role() const { return role_; }
    QString describe() const { return describe_ ? describe_() : QString(); }

  private:
    QAccessible::Role role_;
    std::function<QString()> describe_;
};

// Only a Describer carries that name.
const Describer* describerOf(const QObject* object) {
    // Only direct children are searched, so a Describer on a parent doesn't describe the parent's
    // children.
    return static_cast<const Describer*>(object->findChild<QObject*>(
        QStringLiteral("accessibleDescriber"), Qt::FindDirectChildrenOnly));
}

class DrawingInterface : public QAccessibleWidget {
  public:
    DrawingInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) {
            if (const Describer* describer = describerOf(widget()))
                return describer->describe();
        }
        // Every other text, the name included, comes from the standard widget interface.
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* drawingFactory(const QString&, QObject* object) {
    // Returning null leaves the object to the other factories and to Qt's own interfaces.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    const Describer* describer = describerOf(object);
    return describer != nullptr
               ? new DrawingInterface(static_cast<QWidget*>(object), describer->role())
               : nullptr;
}

}  // namespace

void describeDrawing(QWidget* widget, QAccessible::Role role, const QString& name,
                     std::function<QString()> describe) {
    // A function-local static runs this once per process, however many widgets are described.
    static const bool installed = [] {
        QAccessible::installFactory(drawingFactory);
        return true;
    }();
    static_cast<void>(installed);
    // Before the name: naming a widget already makes its interface, which must be ours.
    new Describer(widget, role, std::move(describe));
    widget->setAccessibleName(name);
}

}  // namespace bremora::gui
