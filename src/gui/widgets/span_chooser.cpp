/*
 * Builds a row of a span-kind combo box, earlier, today and later buttons, and a title label. It
 * hands every move to the Form's callbacks and calls `changed` after each move the user makes.
 * showSpan only reads the Form to set the title and the two buttons' enabled state; this class
 * does not call it after a move.
 */
#include "gui/widgets/span_chooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "gui/program/latin1.h"

namespace bremora::gui {

SpanChooser::SpanChooser(std::span<const HistorySpanKind> kinds, Form form,
                         std::function<void()> changed, QWidget* parent)
    : QWidget(parent), form_(std::move(form)), changed_(std::move(changed)) {
    kindChoice_ = new QComboBox(this);
    kindChoice_->setObjectName("spanChoice");
    kindChoice_->setAccessibleName(QStringLiteral("Span shown"));
    // The items follow the order of `kinds`, which the index lookup below relies on.
    for (const HistorySpanKind kind : kinds)
        kindChoice_->addItem(latin1(historySpanKindName(kind)));
    previous_ = new QPushButton(QStringLiteral("<"), this);
    previous_->setObjectName("previousButton");
    previous_->setToolTip(QStringLiteral("Earlier"));
    previous_->setAccessibleName(QStringLiteral("Earlier"));
    today_ = new QPushButton(QStringLiteral("Today"), this);
    today_->setObjectName("todayButton");
    next_ = new QPushButton(QStringLiteral(">"), this);
    next_->setObjectName("nextButton");
    next_->setToolTip(QStringLiteral("Later"));
    next_->setAccessibleName(QStringLiteral("Later"));
    title_ = new QLabel(this);
    title_->setObjectName("spanTitle");
    // The title is shown as plain text, never read as markup.
    title_->setTextFormat(Qt::PlainText);

    auto* row = new QHBoxLayout(this);
    // Lined up with the window's other controls, as if the row were its own.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(kindChoice_);
    row->addWidget(previous_);
    row->addWidget(today_);
    row->addWidget(next_);
    row->addWidget(title_, 1);

    connect(kindChoice_, &QComboBox::currentIndexChanged, this,
            [this, shown = std::vector<HistorySpanKind>(kinds.begin(), kinds.end())](int index) {
                if (index >= 0 && index < static_cast<int>(shown.size()))
                    form_.setKind(shown[static_cast<std::size_t>(index)]);
                changed_();
            });
    // Each button runs its Form callback and then reports the change.
    connect(previous_, &QPushButton::clicked, this, [this] { step(form_.stepBack); });
    connect(next_, &QPushButton::clicked, this, [this] { step(form_.stepForward); });
    connect(today_, &QPushButton::clicked, this, [this] { step(form_.showToday); });
}

void SpanChooser::step(const std::function<void()>& move) {
    move();
    changed_();
}

void SpanChooser::showSpan() {
    title_->setText(latin1(form_.title()));
    // The earlier button is never disabled here; only later and today follow the Form.
    next_->setEnabled(form_.canStepForward());
    today_->setEnabled(!form_.showsToday());
}

}  // namespace bremora::gui
