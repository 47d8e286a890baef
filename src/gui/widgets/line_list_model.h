#pragma once
#include <QAbstractListModel>
#include <span>
#include <string>
#include <vector>

namespace bremora::gui {

// The lines of a list box, single-byte texts shown as Latin-1 plain text. Changes come
// in batches and tell the views only what they change: a line set to its own text, or
// contents replaced by the same contents, tell them nothing.
class LineListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // Straight from the row: a view laying out its rows asks for each one's index.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const { return static_cast<int>(lines_.size()); }
    const std::string& line(int row) const { return lines_[static_cast<std::size_t>(row)]; }

    // Drops `dropTop` lines from the top (at most all of them), then adds `lines` at the
    // bottom: one removal and one insertion for the views.
    void dropTopAndAppend(int dropTop, std::span<const std::string> lines);
    // A row from 0 to count(); beyond the end it goes at the end.
    void insertLine(int row, const std::string& line);
    // The lines one after another from `row` (placed as insertLine places one): one
    // insertion for the views.
    void insertLines(int row, std::span<const std::string> lines);
    // A row outside the list is ignored. True if the text changed.
    bool setLine(int row, const std::string& line);
    // The same lines where they are unchanged: the views hear of rows added or removed
    // at the end and of the lines whose text changed.
    void replaceAll(std::span<const std::string> lines);

  private:
    std::vector<std::string> lines_;
};

}  // namespace bremora::gui
