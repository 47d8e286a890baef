#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "core/map/map_display.h"
#include "core/map/map_display_view.h"

class QFrame;
class QPushButton;
class QScrollBar;

namespace bremora::gui {

class MapPicture;

// The map window (Form15, "Map Display"): one map image at its natural size with scroll
// bars, the mouse position as latitude and longitude in the caption, and the drawing
// operations that place texts, circles and lines at positions.
class MapWindow : public QWidget, public MapDisplayView {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<Rgb()> textColour;  // the map text colour of the main window
        std::function<bool()> mainWindowMinimised;
        std::function<void()> openAMap;  // the "Open A Map" button
    };

    explicit MapWindow(Hooks hooks);

    MapDisplay& display() { return display_; }
    // Loads the image into the picture, erasing what was drawn, as MapPicture::loadImage.
    void loadImage(const std::string& path, std::function<void(bool loaded)> done);

    // Drawing at positions in position form (5241.00N, 00230.00W).
    void setMapTitle(const std::string& maptitlein);
    void printText(const std::string& lat, const std::string& lon, const std::string& printText);
    void printCircle(const std::string& lat, const std::string& lon, std::int16_t radius);
    void printLine(const std::string& fromLat, const std::string& fromLon, const std::string& toLat,
                   const std::string& toLon);
    void setDefaultColour(std::uint32_t color);
    void setLineWidth(std::int16_t width);
    void setCircleWidth(std::int16_t width);
    void refreshMap();

    MapPicture* mapPicture() const { return picture_; }
    QScrollBar* horizontalBar() const { return hScroll_; }
    QScrollBar* verticalBar() const { return vScroll_; }
    QPushButton* openButton() const { return openButton_; }

    // MapDisplayView
    MapCanvas& picture() override;
    std::int32_t pictureWidth() const override;
    std::int32_t pictureHeight() const override;
    std::int32_t innerWidth() const override;
    std::int32_t innerHeight() const override;
    bool minimised() const override;
    void setCaption(const std::string& caption) override;
    void setScrollBarLengths(std::int32_t horizontal, std::int32_t vertical) override;
    void setScrollMaximums(std::int32_t horizontal, std::int32_t vertical) override;
    void setHorizontalScrollPosition(std::int32_t position) override;
    void repaintWindow() override;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void placePanels();
    void resetScrollBars();
    void scrolled();

    Hooks hooks_;
    MapPicture* picture_ = nullptr;
    QFrame* rightPanel_ = nullptr;   // Picture3
    QFrame* bottomPanel_ = nullptr;  // Picture2
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QPushButton* openButton_ = nullptr;
    MapDisplay display_;
};

}  // namespace bremora::gui
