/*
 * Keeps a window of hand-placed widgets in proportion as it is resized. For each parent of such
 * widgets it creates a ProportionalPlacer owned by that parent, which records each child's
 * geometry at setup. On every resize of that parent, the placer rescales those rectangles by the
 * parent's size over its design size. makeScalable also measures how far each child's fixed text
 * overflows its drawn room. It then gives the container the design size grown by the largest such
 * factor, capped, as its minimum size.
 */
#include "gui/widgets/scaled_layout.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bremora::gui {

namespace {

// A room at most this many times its drawn size; beyond it a text is simply too long.
constexpr double kLargestGrowth = 4.0;

struct Placed {
    // Guarded, so a child deleted later is skipped instead of being touched.
    QPointer<QWidget> widget;
    QRect designRect;
};

// Places the hand-placed children of one parent in proportion to its size.
class ProportionalPlacer : public QObject {
  public:
    ProportionalPlacer(QWidget* parent, QSize designSize)
        : QObject(parent), parent_(parent), designSize_(designSize) {
        parent->installEventFilter(this);
    }

    void add(QWidget* child) { children_.push_back({child, child->geometry()}); }

    void place() {
        const double sx = static_cast<double>(parent_->width()) / designSize_.width();
        const double sy = static_cast<double>(parent_->height()) / designSize_.height();
        for (const Placed& placed : children_) {
            if (!placed.widget)
                continue;
            const QRect& r = placed.designRect;
            // The edges are rounded rather than the sizes, so children sharing an edge in the
            // design still share it. At a scale of 1.5, a child at 10 that is 15 wide gets left 15
            // and right 38, which makes it 23 wide.
            const int left = static_cast<int>(std::lround(r.left() * sx));
            const int top = static_cast<int>(std::lround(r.top() * sy));
            const int right = static_cast<int>(std::lround((r.left() + r.width()) * sx));
            const int bottom = static_cast<int>(std::lround((r.top() + r.height()) * sy));
            placed.widget->setGeometry(left, top, right - left, bottom - top);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent_ && event->type() == QEvent::Resize)
            place();
        // The event still goes on to the parent.
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* parent_;
    QSize designSize_;
    std::vector<Placed> children_;
};

constexpr int kButtonMargin = 6;

QSize textRoom(const QWidget* widget, QString text) {
    // An ampersand marks a shortcut and is not drawn.
    text.remove(QLatin1Char('&'));
    const QFontMetrics metrics = widget->fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

bool placedByHand(const QWidget* widget, const QWidget* container) {
    const QWidget* parent = widget->parentWidget();
    // Only widgets in the container's own window, not windows themselves, whose parent has no
    // layout.
    return parent != nullptr && !widget->isWindow() && parent->layout() == nullptr &&
           widget->window() == container->window();
}

// How much wider and taller the widget must be for its fixed text.
double growthForText(const QWidget* widget) {
    const QSize room = widget->size();
    // A widget with no size yet asks for no growth, and this avoids dividing by zero.
    if (room.width() <= 0 || room.height() <= 0)
        return 1.0;
    QSize needed;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Empty labels and word-wrapped labels, which can reflow their text, ask for no growth.
        if (label->text().isEmpty() || label->wordWrap())
            return 1.0;
        needed = label->sizeHint();
    } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        if (button->text().isEmpty())
            return 1.0;
        // The text and the button's margins; styles also ask for a wide button, which a
        // short text does not need.
        needed = textRoom(button, button->text()) + QSize(kButtonMargin, 2);
    } else if (const auto* box = qobject_cast<const QAbstractButton*>(widget)) {
        if (box->text().isEmpty())
            return 1.0;
        needed = box->sizeHint();
    } else {
        return 1.0;
    }
    // The larger of the two ratios: needing 120 by 20 in a room of 80 by 20 gives 1.5.
    return std::max(static_cast<double>(needed.width()) / room.width(),
                    static_cast<double>(needed.height()) / room.height());
}

}  // namespace

double makeScalable(QWidget* container, QSize designSize) {
    QHash<QWidget*, ProportionalPlacer*> placers;
    double growth = 1.0;
    for (QWidget* child : container->findChildren<QWidget*>()) {
        if (!placedByHand(child, container))
            continue;
        QWidget* parent = child->parentWidget();
        // A reference into the hash, so creating the placer fills in its entry.
        ProportionalPlacer*& placer = placers[parent];
        if (placer == nullptr)
            placer =
                new ProportionalPlacer(parent, parent == container ? designSize : parent->size());
        placer->add(child);
        growth = std::max(growth, growthForText(child));
    }
    growth = std::min(growth, kLargestGrowth);
    // Rounded up: a 400 by 300 design grown by 1.25 needs at least 500 by 375.
    const QSize smallest(static_cast<int>(std::ceil(designSize.width() * growth)),
                         static_cast<int>(std::ceil(designSize.height() * growth)));
    container->setMinimumSize(smallest);
    // A window already larger than that keeps its size.
    container->resize(smallest.expandedTo(container->size()));
    return growth;
}

}  // namespace bremora::gui
