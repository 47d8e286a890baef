#pragma once
// The two map windows as the main window opens them: the map window and the "Open Map"
// chooser. The GUI's main window implements it.
#include <filesystem>
#include <string>

namespace bremora {

class MapDisplay;

class MapWindows {
  public:
    virtual ~MapWindows() = default;
    // Closes the chooser and the map window where they are open.
    virtual void closeMapWindows() = 0;
    // Shows the map window with the image at `imagePath` loaded into its picture, which
    // erases what was drawn. False, with the map window left as it was, when the image
    // cannot be loaded.
    virtual bool showMapWindow(const std::filesystem::path& imagePath) = 0;
    // The map window's behaviour while the window is open; null otherwise.
    virtual MapDisplay* mapDisplay() = 0;
    // Shows the chooser anew on `folder`, for the target window `window`.
    virtual void openChooser(const std::filesystem::path& folder, const std::string& window) = 0;
    // A message box with an OK button.
    virtual void showMapMessage(const std::string& text) = 0;
};

}  // namespace bremora
