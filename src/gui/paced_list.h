#pragma once
#include <QObject>
#include <string>
#include <vector>

class QListWidget;

namespace bremora::gui {

class RepaintPacer;

// A list box whose changes are gathered and applied together at the pacer's next
// frame: however many packets change it within a frame, the list lays out and paints
// once. Lines are shown as plain text.
class PacedList {
  public:
    // With `followNewest` a line appended is selected and scrolled into view.
    PacedList(QListWidget* list, RepaintPacer& pacer, bool followNewest);

    // At the bottom, first dropping the top line when `dropOldest`.
    void append(const std::string& line, bool dropOldest);
    void insert(int row, const std::string& line);
    void set(int row, const std::string& line);
    void replaceAll(const std::vector<std::string>& lines);

    // Applies the gathered changes in the order they came.
    void applyPending();

  private:
    enum class Kind { Append, AppendDroppingOldest, Insert, Set, Clear };
    struct Change {
        Kind kind;
        int row;
        std::string line;
    };

    void add(Kind kind, int row, const std::string& line);

    QListWidget* list_;
    RepaintPacer& pacer_;
    bool followNewest_;
    std::vector<Change> pending_;
    std::size_t used_ = 0;  // pending_ keeps its texts' room between frames
};

}  // namespace bremora::gui
