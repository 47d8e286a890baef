#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gui/graphs/latin1_glyphs.h"

namespace bremora::gui {

// The status line's pixels, put together from pieces the font engine blended once: a
// new text costs copies of each character's pixels, not a blend of every glyph, and the
// same text again costs nothing. A piece is one character, or the characters whose ink
// shares pixel columns (a kerned pair, a wide italic), blended together in their order;
// so every pixel is the one a painter drawing the whole line in one run would make.
class StatusLineImage {
  public:
    // The look of the line: `glyphs` (which must outlive it) in `pen` on `background`,
    // `size` pixels, the text's baseline starting at `origin`, characters that would start
    // beyond `right` left out (as Latin1Glyphs::draw). A new look forgets every piece.
    void setLook(const Latin1Glyphs& glyphs, QSize size, QColor background, QColor pen,
                 QPointF origin, qreal right);
    bool hasLook(QSize size, QColor background, QColor pen) const;
    // The glyphs are gone (a new font): a look must be set again before the next image.
    void forgetLook();

    // The line showing `text`.
    const QImage& image(std::string_view text);

  private:
    // The pixel columns a character's ink covers, from its origin; empty for a blank.
    struct Ink {
        int left = 0;
        int right = 0;  // one past the last column
    };
    struct Piece {
        QImage pixels;  // the piece's columns, the line's full height
        int left = 0;   // its first column, from the first character's origin
        // The rows its ink touches; the others are the background's.
        int top = 0;
        int bottom = 0;
    };

    const Ink& ink(unsigned char c);
    // The piece of characters `first` up to `last` (inclusive) of the laid out text.
    const Piece& piece(std::string_view text, qsizetype first, qsizetype last);
    Piece blend(std::string_view text, qsizetype first, qsizetype last) const;
    // Copies the piece's inked rows to column `x` of the line's `pixels`.
    void copy(const Piece& piece, int x, QRgb* pixels, qsizetype rowPixels) const;

    const Latin1Glyphs* glyphs_ = nullptr;
    QColor background_;
    QColor pen_;
    QPointF origin_;
    qreal right_ = 0;
    QImage line_;
    std::string shown_;
    bool valid_ = false;
    std::array<Ink, 256> inks_{};
    std::array<bool, 256> inkKnown_{};
    std::array<Piece, 256> single_{};
    std::array<bool, 256> singleKnown_{};
    // Pieces of several characters: their bytes and offsets as the key.
    std::unordered_map<std::string, Piece> joined_;
    std::string key_;
    QPoint start_;
    QList<int> xs_;
};

}  // namespace bremora::gui
