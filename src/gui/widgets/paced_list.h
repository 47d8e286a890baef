#pragma once
#include <string>
#include <vector>

namespace bremora::gui {

class LineList;
class RepaintPacer;

// A list box whose changes are gathered and applied together at the pacer's next
// frame: however many packets change it within a frame, the list hears of one removal
// and one insertion for its appended lines, and lays out and paints once. A change that
// leaves every line as it stands is no change: it waits for no frame.
class PacedList {
  public:
    // With `followNewest` a line appended is selected and scrolled into view.
    PacedList(LineList* list, RepaintPacer& pacer, bool followNewest);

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
    // Applies the run of appends from `first`; returns the index after it.
    std::size_t applyAppends(std::size_t first);
    void toBatch(std::size_t at, const std::string& line);
    // Applies the run of inserts at consecutive rows from `first`; returns the index
    // after it.
    std::size_t applyInserts(std::size_t first);
    // Applies a Clear at `first` and the appends after it as new contents.
    std::size_t applyContents(std::size_t first);

    LineList* list_;
    RepaintPacer& pacer_;
    bool followNewest_;
    std::vector<Change> pending_;
    std::size_t used_ = 0;            // pending_ keeps its texts' room between frames
    std::vector<std::string> batch_;  // likewise, the lines of one change of the list
};

}  // namespace bremora::gui
