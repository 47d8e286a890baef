/*
 * Draws single-byte strings from one QRawFont without shaping. Each byte's glyph index and advance
 * are looked up on first use and cached in 256-entry tables, even from const calls. place() lays
 * out a run from those advances, draw() turns it into one QGlyphRun, and width() sums the advances
 * with no cut-off.
 */
#include "gui/graphs/latin1_glyphs.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <cmath>

namespace bremora::gui {

namespace {

bool isControl(int c) {
    // C0 controls, DEL, and the C1 range 0x80 to 0x9F.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

Latin1Glyphs::Latin1Glyphs(const QFont& font) : font_(QRawFont::fromFont(font)) {
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
}

void Latin1Glyphs::know(unsigned char c) const {
    // Marked before the lookup, so a byte the font lacks is not looked up again and keeps glyph 0
    // and advance 0.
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

QPoint Latin1Glyphs::place(QPointF origin, std::string_view text, qreal right,
                           QList<int>& xs) const {
    xs.resize(0);
    // Each glyph starts on a whole pixel, so the font engine renders it once rather
    // than once for every fraction of a pixel it happens to start at.
    const QPoint start(static_cast<int>(std::round(origin.x())),
                       static_cast<int>(std::round(origin.y())));
    // The fraction dropped from the start is carried in x. Example: for origin 10.4 and advances
    // of 6.3, the start is 10 and the xs are 0 and 7, rounded from 0.4 and 6.7.
    qreal x = origin.x() - start.x();
    for (const char c : text) {
        // A character that starts past `right` ends the run; one that starts before it is drawn
        // whole.
        if (start.x() + x > right)
            break;
        const auto byte = static_cast<unsigned char>(c);
        if (!known_[byte])
            know(byte);
        xs.push_back(static_cast<int>(std::round(x)));
        x += advances_[byte];
    }
    return start;
}

void Latin1Glyphs::draw(QPainter& painter, QPointF origin, std::string_view text,
                        qreal right) const {
    if (!font_.isValid() || text.empty())
        return;
    const QPoint start = place(origin, text, right, runXs_);
    runGlyphs_.resize(0);
    runPositions_.resize(0);
    // runXs_ may be shorter than the text when `right` cut it off; the glyphs come from the tables
    // that place() has just filled.
    for (qsizetype i = 0; i < runXs_.size(); ++i) {
        runGlyphs_.push_back(glyphs_[static_cast<unsigned char>(text[i])]);
        runPositions_.push_back(QPointF(runXs_[i], 0));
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
