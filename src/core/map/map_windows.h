#pragma once
// The two map windows as the main window opens them: the map window and the "Open Map"
// chooser. The GUI's main window implements it.
#include <filesystem>
#include <functional>
#include <string>

namespace bremora {

class MapDisplay;

class MapWindows {
  public:
    virtual ~MapWindows() = default;
    // Closes the chooser and the map window where they are open.
    virtual void closeMapWindows() = 0;
    // Loads the image at `imagePath` into the map window's picture, which erases what was
    // drawn, and shows the window. A large image takes seconds: the call returns at once,
    // the window keeps what it shows until the image is ready, and `done` is told later,
    // from the event loop, whether it loaded (false: the map window is left as it was).
    // A later call supersedes a load still in progress, whose `done` is never called.
    virtual void showMapWindow(const std::filesystem::path& imagePath,
                               std::function<void(bool loaded)> done) = 0;
    // The map window's behaviour while the window is open; null otherwise.
    virtual MapDisplay* mapDisplay() = 0;
    // Shows the chooser anew on `folder`, for the target window `window`.
    virtual void openChooser(const std::filesystem::path& folder, const std::string& window) = 0;
    // A message box with an OK button.
    virtual void showMapMessage(const std::string& text) = 0;
};

}  // namespace bremora
