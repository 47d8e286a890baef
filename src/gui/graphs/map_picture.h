#pragma once
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/map/map_display_view.h"
#include "gui/graphs/map_image_loader.h"

namespace bremora::gui {

// The map picture (Picture1): the decoded image at its natural size and the drawing
// layer over it. The layer is kept as the list of what was drawn and painted over the
// image, so that a large map holds one decoded copy and erasing the drawings is cheap.
class MapPicture : public QWidget, public MapCanvas {
    Q_OBJECT
  public:
    explicit MapPicture(QWidget* parent);

    // Starts loading the image at `path`; the picture shows the old one until it is
    // ready. Then the image is replaced and the drawings erased, and `done` is told true;
    // or, when the file cannot be decoded or is too large, the old image stays and `done`
    // is told false. A later load supersedes this one, whose `done` is never called.
    void loadImage(const QString& path, std::function<void(bool loaded)> done);
    bool loading() const { return loader_.loading(); }
    const QImage& image() const { return image_; }
    // Twips.
    int widthTwips() const;
    int heightTwips() const;
    // Called with the mouse position in the picture's twips.
    void setOnMouseMove(std::function<void(double, double)> onMove) { onMove_ = std::move(onMove); }

    // MapCanvas, in twips
    void clear() override;
    void line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) override;
    void fillBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void text(double x, double y, const std::string& text, Rgb colour) override;
    void circle(double centreX, double centreY, double radius, int penWidth, Rgb colour) override;

    // How many drawings the layer holds.
    std::size_t drawingCount() const { return drawings_.size(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    enum class Kind { Line, Box, Text, Circle };
    struct Drawing {
        Kind kind;
        double x1, y1, x2, y2;  // the circle's centre and radius in x1, y1, x2
        int penWidth;
        Rgb colour;
        QString text;
    };
    void add(Drawing drawing);

    QImage image_;
    MapImageLoader loader_;
    std::vector<Drawing> drawings_;
    std::function<void(double, double)> onMove_;
};

}  // namespace bremora::gui
