#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "core/map/map_chooser.h"
#include "gui/graphs/map_image_loader.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace bremora::gui {

// The "Open Map" chooser (Form7): the map images of the map folder, a preview of the
// one clicked with its calibration, and the one double-clicked opened in the map window.
class MapChooserWindow : public QWidget {
    Q_OBJECT
  public:
    // Opens a chosen map in the map window, telling `done` later whether it could be shown.
    using OpenMap =
        std::function<void(const std::filesystem::path& path, const MapInformation& information,
                           std::function<void(bool loaded)> done)>;

    MapChooserWindow(QWidget* parent, OpenMap openMap);

    void setPathToFile(const std::filesystem::path& path);
    void setWhichWindow(const std::string& window);
    void searchDirs();

    QLabel* informationLine() const { return label1_; }
    QListWidget* list() const { return list1_; }
    QLabel* preview() const { return image1_; }

    // A click and a double-click on the entry named `name`. The click's preview decodes
    // off the event loop; the information line follows once it has.
    void clickEntry(const std::string& name);
    void doubleClickEntry();
    // Whether a preview is being decoded.
    bool previewLoading() const { return previewLoader_.loading(); }

  protected:
    // Escape closes; Enter opens the current entry as a double-click does.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitGrid();

    MapChooser chooser_;
    OpenMap openMap_;
    MapImageLoader previewLoader_;
    std::string previewName_;         // the entry last clicked
    bool openWhenPreviewed_ = false;  // double-clicked while its preview decodes
    QLabel* label1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* image1_ = nullptr;
};

}  // namespace bremora::gui
