#pragma once
#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <string_view>

class QPainter;

namespace bremora::gui {

// Single-byte text drawn straight from one font's glyphs: each character is looked up
// the first time it is drawn, so a line of text is drawn without shaping it (the lines
// shown are plain Latin-1, where shaping changes nothing but the kerning of a few
// pairs). Control characters show as blanks.
class Latin1Glyphs {
  public:
    explicit Latin1Glyphs(const QFont& font);

    // Draws `text` with its baseline's left end at `origin`, in the painter's pen;
    // characters that would start beyond `right` are left out.
    void draw(QPainter& painter, QPointF origin, std::string_view text, qreal right = 1e9) const;
    qreal width(std::string_view text) const;
    // Where draw() puts each character of `text`: the whole pixel of the run's start and
    // each character's x from it, as draw() leaves characters out beyond `right`.
    QPoint place(QPointF origin, std::string_view text, qreal right, QList<int>& xs) const;
    // The glyph of one character (a blank for a control character).
    quint32 glyph(unsigned char c) const {
        if (!known_[c])
            know(c);
        return glyphs_[c];
    }
    const QRawFont& rawFont() const { return font_; }
    qreal ascent() const { return ascent_; }
    qreal height() const { return height_; }

  private:
    // Looks the character up on its first use.
    void know(unsigned char c) const;

    QRawFont font_;
    mutable std::array<quint32, 256> glyphs_{};
    mutable std::array<qreal, 256> advances_{};
    mutable std::array<bool, 256> known_{};
    qreal ascent_ = 0;
    qreal height_ = 0;
    // Reused from line to line.
    mutable QList<quint32> runGlyphs_;
    mutable QList<QPointF> runPositions_;
    mutable QList<int> runXs_;
};

}  // namespace bremora::gui
