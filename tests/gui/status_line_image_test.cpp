// The status line put together from pieces blended once shows the very pixels of the
// line drawn in one run of glyphs, whatever the font, the text and the texts before it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "gui/widgets/repaint_pacer.h"
#include "gui/widgets/status_line.h"
#include "gui/widgets/status_line_image.h"

namespace bremora::gui {
namespace {

const QColor kBackground(192, 192, 192);
const QColor kPen(0, 0, 0);

// The line as one run of glyphs draws it.
QImage drawnInOneRun(const Latin1Glyphs& glyphs, QSize size, QPointF origin,
                     const std::string& text) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setPen(kPen);
    painter.setClipRect(image.rect());
    glyphs.draw(painter, origin, text, size.width());
    return image;
}

std::vector<std::string> lines() {
    return {
        "1:Fm G4XYZ-9 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=44 PF=0 >[12:00:06]\r"
        "!5241.00N/00230.00W#PHG51304/Probe\r",
        "1:Fm G4XYZ-9 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=44 PF=0 >[12:00:07]\r"
        "!5241.00N/00230.00W#PHG51304/Probe\r",
        // Pairs whose ink meets, slashes leaning into their neighbours, wide letters.
        "AVAWATTeffiffl//\\\\jjy_Wf|fjLTYVPA.,;:'\"WWW",
        // Latin-1 letters, control characters and the bytes no font has.
        std::string("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9\xE8 \x01\x7F\x80\x9F\xA0\xFF", 16) +
            std::string(1, '\0') + "end",
        "Connection error AGW",
        "",
        // Far wider than the line: the characters beyond its end are left out.
        std::string(400, 'W') + "tail",
    };
}

class StatusLineImageTest : public testing::TestWithParam<int> {
  protected:
    QFont font() const {
        QFont font = QApplication::font();
        switch (GetParam()) {
            case 1:
                font.setItalic(true);
                break;
            case 2:
                font.setBold(true);
                font.setPixelSize(17);
                break;
            case 3:
                font.setPixelSize(7);
                break;
            default:
                break;
        }
        return font;
    }
};

TEST_P(StatusLineImageTest, ShowsThePixelsOfTheLineDrawnInOneRun) {
    const Latin1Glyphs glyphs(font());
    const QSize size(640, 21);
    // A baseline that is no whole pixel, as the line centres the text.
    const QPointF origin(0, (size.height() - glyphs.height()) / 2.0 + glyphs.ascent());
    StatusLineImage image;
    image.setLook(glyphs, size, kBackground, kPen, origin, size.width());
    // Twice round, so that the second round is made of pieces kept from the first.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : lines()) {
            const QImage expected = drawnInOneRun(glyphs, size, origin, text);
            EXPECT_EQ(image.image(text), expected) << "round " << round << ": " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, StatusLineImageTest, testing::Values(0, 1, 2, 3));

TEST(StatusLineWidget, PaintsThePixelsOfTheLineDrawnInOneRun) {
    RepaintPacer pacer;
    QWidget parent;
    StatusLine line(&parent, pacer);
    line.setGeometry(0, 0, 500, 19);
    QPalette palette = line.palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, kPen);
    line.setPalette(palette);
    const Latin1Glyphs glyphs(line.font());
    const QPointF origin(0, (line.height() - glyphs.height()) / 2.0 + glyphs.ascent());
    for (const std::string& text : lines()) {
        line.setText(text);
        pacer.flush();
        EXPECT_EQ(line.grab().toImage().convertToFormat(QImage::Format_RGB32),
                  drawnInOneRun(glyphs, line.size(), origin, text))
            << text;
    }
}

}  // namespace
}  // namespace bremora::gui
