/*
 * Shows a LineListModel's byte strings in a list view whose rows are painted by a private delegate
 * from Latin-1 glyphs of the list's font, while selection and focus come from the style. The
 * delegate builds its glyphs lazily on its first paint or size query. The view tells it of font
 * changes so that the next use rebuilds the glyphs and asks the style for the row height again.
 * The view owns both model and delegate as members and detaches them in its destructor body, which
 * runs before those members are destroyed.
 */
#include "gui/widgets/line_list.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cmath>
#include <optional>

#include "gui/graphs/latin1_glyphs.h"
#include "gui/program/latin1.h"

namespace bremora::gui {

// Draws a row as the style draws an item's panel (selection, focus), and its text from
// the glyphs of the list's font.
class LineDelegate : public QStyledItemDelegate {
  public:
    explicit LineDelegate(LineList* list) : list_(list) {}

    void fontChanged() { glyphs_.reset(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QWidget* widget = option.widget;
        // The option may carry no widget; the list's own style is used then.
        QStyle* style = widget != nullptr ? widget->style() : list_->style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);

        // A disabled row keeps the Disabled colours whether or not its window is active; an
        // enabled row in an inactive window takes the Inactive ones.
        QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        const Latin1Glyphs& text = glyphs();
        const int margin = textMargin(style, widget);
        const QRect& row = option.rect;
        // Centres the glyph box in the row: a row 20 high at top 100 with text 14 high and ascent
        // 11 puts the baseline at 100 + 3 + 11 = 114.
        const qreal baseline = row.top() + (row.height() - text.height()) / 2 + text.ascent();
        // The pen is set only for the text; restoring keeps it from reaching the focus frame drawn
        // below.
        painter->save();
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        text.draw(*painter, QPointF(row.left() + margin, baseline),
                  list_->lines().line(index.row()), row.right());
        painter->restore();

        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Only the QStyleOption part is copied (rect, state, palette), since the focus option
            // is a different subclass of it.
            focus.QStyleOption::operator=(option);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor =
                option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Latin1Glyphs& text = glyphs();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : list_->style();
        // A negative height means not yet measured. glyphs() above resets it when it rebuilds for
        // a new font, so the check sees the font change.
        if (rowHeight_ < 0) {
            // The height the style gives a line of this font, asked once.
            QStyleOptionViewItem sample = option;
            // A sample with an ascender and a descender, so the measured height covers the font's
            // whole line.
            sample.text = QStringLiteral("Xg");
            sample.features |= QStyleOptionViewItem::HasDisplay;
            rowHeight_ =
                style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), widget).height();
        }
        const qreal width = text.width(list_->lines().line(index.row()));
        // The width is rounded up so a fractional text width is not cut: 87.3 becomes 88, plus the
        // margin on each side.
        return {static_cast<int>(std::ceil(width)) + 2 * textMargin(style, widget), rowHeight_};
    }

  private:
    static int textMargin(QStyle* style, const QWidget* widget) {
        // The text starts one pixel inside the focus frame's horizontal margin.
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }
    const Latin1Glyphs& glyphs() const {
        if (!glyphs_) {
            glyphs_.emplace(list_->font());
            rowHeight_ = -1;
        }
        return *glyphs_;
    }

    LineList* list_;
    // Mutable because it is built on demand from the const paint and sizeHint.
    mutable std::optional<Latin1Glyphs> glyphs_;
    mutable int rowHeight_ = -1;
};

LineList::LineList(QWidget* parent)
    : QListView(parent), delegate_(std::make_unique<LineDelegate>(this)) {
    // The model is a member; the view only points at it.
    setModel(&model_);
    setItemDelegate(delegate_.get());
    // All rows are one line of the same font: none needs measuring on its own.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

LineList::~LineList() {
    // The view lets go of its delegate and model before they go.
    setItemDelegate(nullptr);
    setModel(nullptr);
}

QString LineList::line(int row) const {
    // A row outside the list gives an empty string rather than indexing past the vector.
    return row >= 0 && row < model_.count() ? latin1(model_.line(row)) : QString();
}

int LineList::currentRow() const {
    // -1 when the view has no current index.
    return currentIndex().row();
}

void LineList::setCurrentRow(int row) {
    // A row out of range gets an invalid index from the model.
    const QModelIndex index = model_.index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void LineList::changeEvent(QEvent* event) {
    // Dropped before the base class handles the change, so sizes asked for afterwards come from
    // the new font.
    if (event->type() == QEvent::FontChange)
        delegate_->fontChanged();
    QListView::changeEvent(event);
}

}  // namespace bremora::gui
