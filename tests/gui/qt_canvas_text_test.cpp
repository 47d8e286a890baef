// The graphs' texts drawn at the size a graph is shown: a font of that size, not the
// pixels of a small one blown up.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/graphs/canvas_units.h"
#include "gui/graphs/qt_canvas.h"

namespace bremora::gui {
namespace {

// The rows of `image` holding a dark pixel.
int inkedRows(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

QImage shown(const QtCanvas& canvas, double scale) {
    QImage image(canvas.image().size() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.paintTexts(painter, QPointF(0, 0), scale, scale, image.rect());
    return image;
}

TEST(QtCanvasText, TextsAreDrawnInAFontOfTheShownSize) {
    QtCanvas canvas(1500, 600, Qt::white);
    canvas.text(150, 150, "0 6 12 18", colours::black);
    // Kept apart from the drawing's pixels.
    EXPECT_EQ(inkedRows(canvas.image()), 0);
    ASSERT_EQ(canvas.texts().size(), 1u);

    const int once = inkedRows(shown(canvas, 1));
    const int thrice = inkedRows(shown(canvas, 3));
    EXPECT_GT(once, 4);
    EXPECT_NEAR(thrice, 3 * once, once);
    // A blown-up small text would show steps of three equal rows; a larger font does not.
    const QImage large = shown(canvas, 3);
    int sameAsAbove = 0;
    int rows = 0;
    for (int y = 1; y < large.height(); ++y) {
        bool inked = false;
        bool same = true;
        for (int x = 0; x < large.width(); ++x) {
            inked = inked || qGray(large.pixel(x, y)) < 96;
            same = same && large.pixel(x, y) == large.pixel(x, y - 1);
        }
        if (inked) {
            ++rows;
            sameAsAbove += same ? 1 : 0;
        }
    }
    EXPECT_LT(sameAsAbove, rows / 2);
}

TEST(QtCanvasText, ABoxOverATextErasesItAndANewTextInItsPlaceReplacesIt) {
    QtCanvas canvas(1500, 600, Qt::white);
    canvas.text(150, 150, "old", colours::black);
    canvas.text(150, 150, "new", colours::black);
    ASSERT_EQ(canvas.texts().size(), 1u);
    EXPECT_EQ(canvas.texts()[0].text, "new");
    canvas.text(900, 150, "kept", colours::black);
    canvas.fillBox(0, 0, 600, 600, colours::grey);
    ASSERT_EQ(canvas.texts().size(), 1u);
    EXPECT_EQ(canvas.texts()[0].text, "kept");
    canvas.clear();
    EXPECT_TRUE(canvas.texts().empty());
}

// The texts laid out once stand where a painter drawing each one puts it, pixel for pixel,
// over whatever the drawing holds beneath them.
TEST(QtCanvasText, TextsLaidOutOnceShowThePixelsOfTextsDrawnEachTime) {
    const std::vector<std::string> texts = {"Busy 12.5 %, 10 min 3.25 %", "0 6 12 18",
                                            "AVAWATTeffi //\\ jy_", "100", " lead and trail "};
    for (const double scale : {1.0, 1.37, 2.0, 3.0}) {
        QtCanvas canvas(3000, 900, Qt::white);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            canvas.text(60 + 37.5 * static_cast<double>(i), 15 + 150 * static_cast<double>(i),
                        texts[i], i % 2 == 0 ? colours::black : Rgb{200, 0, 0});
        }
        // A background of every shade, so that each blended pixel shows.
        QImage background(canvas.image().size() * scale, QImage::Format_RGB32);
        for (int y = 0; y < background.height(); ++y) {
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
        }
        for (int paint = 0; paint < 2; ++paint) {
            QImage laidOut = background;
            {
                QPainter painter(&laidOut);
                canvas.paintTexts(painter, QPointF(3, 2), scale, scale, laidOut.rect());
            }
            QImage drawn = background;
            {
                QPainter painter(&drawn);
                QFont font;
                font.setPixelSize(std::max(1, qRound(9 * scale)));
                painter.setFont(font);
                const QFontMetricsF metrics(font);
                for (const auto& text : canvas.texts()) {
                    const QPointF pixels = toPixels(text.x, text.y);
                    const QRectF place(3 + pixels.x() * scale, 2 + pixels.y() * scale,
                                       metrics.horizontalAdvance(text.text) + 2,
                                       metrics.height() + 2);
                    painter.setPen(text.colour);
                    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                     text.text);
                }
            }
            EXPECT_EQ(laidOut, drawn) << "scale " << scale << ", paint " << paint;
        }
    }
}

}  // namespace
}  // namespace bremora::gui
