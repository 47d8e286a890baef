#pragma once
#include <QWidget>
#include <functional>
#include <span>
#include <string>

#include "core/history/history_span.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace bremora::gui {

// The span row of the History and Channel Stations windows: the kind of span, "<",
// "Today", ">" and the span's title. Each choice goes to the window's form, then the
// window is told to show the span it now holds.
class SpanChooser : public QWidget {
    Q_OBJECT
  public:
    // The window's form as the row uses it.
    struct Form {
        std::function<void(HistorySpanKind)> setKind;
        std::function<void()> stepBack;
        std::function<void()> stepForward;
        std::function<void()> showToday;
        std::function<std::string()> title;
        std::function<bool()> canStepForward;
        std::function<bool()> showsToday;
    };

    // Any form with those members; it must outlive the row.
    template <class SpanForm>
    static Form formOf(SpanForm& form) {
        return {[&form](HistorySpanKind kind) { form.setKind(kind); },
                [&form] { form.stepBack(); },
                [&form] { form.stepForward(); },
                [&form] { form.showToday(); },
                [&form] { return form.title(); },
                [&form] { return form.canStepForward(); },
                [&form] { return form.showsToday(); }};
    }

    // `kinds` in the order the choice lists them; `changed` after every step.
    SpanChooser(std::span<const HistorySpanKind> kinds, Form form, std::function<void()> changed,
                QWidget* parent);

    // The form's title, and the steps it allows from its span.
    void showSpan();

    QComboBox* kindChoice() const { return kindChoice_; }
    QLabel* titleLabel() const { return title_; }

  private:
    // Hands a step to the form, then tells the window.
    void step(const std::function<void()>& move);

    Form form_;
    std::function<void()> changed_;
    QComboBox* kindChoice_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* title_ = nullptr;
};

}  // namespace bremora::gui
