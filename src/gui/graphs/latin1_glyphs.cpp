#include "gui/graphs/latin1_glyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <cmath>

namespace bremora::gui {

namespace {

bool isControl(int c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

Latin1Glyphs::Latin1Glyphs(const QFont& font) : font_(QRawFont::fromFont(font)) {
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
}

void Latin1Glyphs::know(unsigned char c) const {
    known_[c] = true;
    const QChar character = isControl(c) ? QChar(u' ') : QChar(static_cast<char16_t>(c));
    int found = 1;
    quint32 glyph = 0;
    if (!font_.glyphIndexesForChars(&character, 1, &glyph, &found) || found != 1)
        return;
    QPointF advance;
    font_.advancesForGlyphIndexes(&glyph, &advance, 1);
    glyphs_[c] = glyph;
    advances_[c] = advance.x();
}

void Latin1Glyphs::draw(QPainter& painter, QPointF origin, std::string_view text,
                        qreal right) const {
    if (!font_.isValid() || text.empty())
        return;
    runGlyphs_.resize(0);
    runPositions_.resize(0);
    // Each glyph starts on a whole pixel, so the font engine renders it once rather
    // than once for every fraction of a pixel it happens to start at.
    const QPointF start(std::round(origin.x()), std::round(origin.y()));
    qreal x = origin.x() - start.x();
    for (const char c : text) {
        if (start.x() + x > right)
            break;
        const auto byte = static_cast<unsigned char>(c);
        if (!known_[byte])
            know(byte);
        runGlyphs_.push_back(glyphs_[byte]);
        runPositions_.push_back(QPointF(std::round(x), 0));
        x += advances_[byte];
    }
    QGlyphRun run;
    run.setRawFont(font_);
    run.setRawData(runGlyphs_.constData(), runPositions_.constData(),
                   static_cast<int>(runGlyphs_.size()));
    painter.drawGlyphRun(start, run);
}

qreal Latin1Glyphs::width(std::string_view text) const {
    if (!font_.isValid())
        return 0;
    qreal x = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!known_[byte])
            know(byte);
        x += advances_[byte];
    }
    return x;
}

}  // namespace bremora::gui
