#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "core/map/map_chooser.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace bremora::gui {

// The "Open Map" chooser (Form7): the map images of the map folder, a preview of the
// one clicked with its calibration, and the one double-clicked opened in the map window.
class MapChooserWindow : public QWidget {
    Q_OBJECT
  public:
    // Opens a chosen map in the map window; false when it cannot be shown.
    using OpenMap =
        std::function<bool(const std::filesystem::path& path, const MapInformation& information)>;

    MapChooserWindow(QWidget* parent, OpenMap openMap);

    void setPathToFile(const std::filesystem::path& path);
    void setWhichWindow(const std::string& window);
    void searchDirs();

    QLabel* informationLine() const { return label1_; }
    QListWidget* list() const { return list1_; }
    QLabel* preview() const { return image1_; }

    // A click and a double-click on the entry named `name`.
    void clickEntry(const std::string& name);
    void doubleClickEntry();

  protected:
    // Escape closes; Enter opens the current entry as a double-click does.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    MapChooser chooser_;
    OpenMap openMap_;
    QLabel* label1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* image1_ = nullptr;
};

}  // namespace bremora::gui
