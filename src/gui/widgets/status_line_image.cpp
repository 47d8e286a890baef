/*
 * Builds the status line's image from pieces blended once and cached, instead of drawing every
 * glyph on each change. image lays the text out through the glyphs' place, groups characters whose
 * ink columns overlap, fetches each group from piece and copies only its inked rows into the line.
 * piece keeps single characters in a 256-entry array and longer runs in a bounded map; ink
 * measures once per byte which columns a glyph paints. Until setLook is called, image yields only
 * the background, and each new look drops every cached measure and piece.
 */
#include "gui/widgets/status_line_image.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace bremora::gui {

namespace {

// Pieces of several characters kept at most; a busy channel's texts repeat a few hundred.
constexpr std::size_t kJoinedPieces = 1024;

// The count comes from indexes, so positions must be at least as long; the glyphs are drawn as one
// run, blended as the font engine joins them.
void drawGlyphs(QPainter& painter, const Latin1Glyphs& glyphs, QPointF at,
                const QList<quint32>& indexes, const QList<QPointF>& positions) {
    QGlyphRun run;
    run.setRawFont(glyphs.rawFont());
    run.setRawData(indexes.constData(), positions.constData(), static_cast<int>(indexes.size()));
    painter.drawGlyphRun(at, run);
}

}  // namespace

void StatusLineImage::setLook(const Latin1Glyphs& glyphs, QSize size, QColor background, QColor pen,
                              QPointF origin, qreal right) {
    glyphs_ = &glyphs;
    background_ = background;
    pen_ = pen;
    origin_ = origin;
    right_ = right;
    line_ = QImage(size, QImage::Format_RGB32);
    // The old pixels and every cached ink and piece belong to the old font or colours, so all are
    // invalidated and even the same text is redrawn next time.
    valid_ = false;
    inkKnown_.fill(false);
    singleKnown_.fill(false);
    joined_.clear();
}

bool StatusLineImage::hasLook(QSize size, QColor background, QColor pen) const {
    return glyphs_ != nullptr && line_.size() == size && background_ == background && pen_ == pen;
}

void StatusLineImage::forgetLook() {
    // Only the glyph pointer is dropped, so hasLook fails and a new look must be set before glyphs
    // are drawn again.
    glyphs_ = nullptr;
}

const StatusLineImage::Ink& StatusLineImage::ink(unsigned char c) {
    Ink& found = inks_[c];
    if (inkKnown_[c])
        return found;
    inkKnown_[c] = true;
    found = {};
    // Drawn alone, white on black: every pixel the glyph covers at all turns non-black.
    // The room is generous: no glyph reaches a whole line height before its origin or
    // two beyond it.
    const int room = static_cast<int>(std::ceil(glyphs_->height())) + 2;
    // The origin sits one room from the left and two below the top. Example: a font 14.2 pixels
    // high gives room 17, a 68 by 51 scratch and the origin at (17, 34).
    QImage scratch(4 * room, 3 * room, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
        QPainter painter(&scratch);
        painter.setPen(Qt::white);
        drawGlyphs(painter, *glyphs_, QPointF(room, 2 * room), {glyphs_->glyph(c)},
                   {QPointF(0, 0)});
    }
    // left starts past the last column, so a glyph with no ink leaves left >= right and its Ink
    // stays empty.
    int left = scratch.width();
    int right = 0;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    // Columns become relative to the origin: ink in scratch columns 16 to 24 with room 17 gives
    // left -1 and right 8.
    if (left < right)
        found = {left - room, right - room};
    return found;
}

StatusLineImage::Piece StatusLineImage::blend(std::string_view text, qsizetype first,
                                              qsizetype last) const {
    int left = 0;
    int right = 0;
    bool any = false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (qsizetype i = first; i <= last; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Positions are taken from the first character, so the same run anywhere in the line gives
        // the same piece.
        const int x = xs_[i] - xs_[first];
        indexes.push_back(glyphs_->glyph(c));
        positions.push_back(QPointF(x, 0));
        const Ink& covered = inks_[c];
        // inks_ must already hold every character's ink: image measures each one in the range
        // before asking for the piece. A blank adds its glyph to the run but nothing to the width.
        if (covered.left == covered.right)
            continue;
        left = any ? std::min(left, x + covered.left) : x + covered.left;
        right = any ? std::max(right, x + covered.right) : x + covered.right;
        any = true;
    }
    Piece piece;
    piece.left = left;
    piece.pixels = QImage(right - left, line_.height(), QImage::Format_RGB32);
    piece.pixels.fill(background_);
    QPainter painter(&piece.pixels);
    painter.setPen(pen_);
    // Shifting by -left puts the leftmost ink at column 0; the baseline height comes from start_,
    // set by place.
    drawGlyphs(painter, *glyphs_, QPointF(-left, start_.y()), indexes, positions);
    painter.end();
    const QRgb background = background_.rgb();
    // top starts at the height and bottom at 0, so a piece with no visible pixel copies no rows.
    piece.top = piece.pixels.height();
    for (int y = 0; y < piece.pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(piece.pixels.constScanLine(y));
        if (std::any_of(row, row + piece.pixels.width(),
                        [background](QRgb pixel) { return pixel != background; })) {
            piece.top = std::min(piece.top, y);
            piece.bottom = y + 1;
        }
    }
    return piece;
}

const StatusLineImage::Piece& StatusLineImage::piece(std::string_view text, qsizetype first,
                                                     qsizetype last) {
    // A lone character's piece depends only on its byte, since its offset from itself is 0, so no
    // key is built.
    if (first == last) {
        const auto c = static_cast<unsigned char>(text[first]);
        if (!singleKnown_[c]) {
            single_[c] = blend(text, first, last);
            singleKnown_[c] = true;
        }
        return single_[c];
    }
    // The characters and where each stands from the first.
    key_.assign(
        text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    // Offsets are appended as raw int bytes; the first is always 0 and is skipped. Equal keys mean
    // the same bytes at the same spacing.
    for (qsizetype i = first + 1; i <= last; ++i) {
        const int x = xs_[i] - xs_[first];
        key_.append(reinterpret_cast<const char*>(&x), sizeof x);
    }
    const auto found = joined_.find(key_);
    if (found != joined_.end())
        return found->second;
    // When full, every joined piece is dropped at once and the map refills from the texts that
    // follow.
    if (joined_.size() >= kJoinedPieces)
        joined_.clear();
    return joined_.emplace(key_, blend(text, first, last)).first->second;
}

void StatusLineImage::copy(const Piece& piece, int x, QRgb* pixels, qsizetype rowPixels) const {
    // The piece is clipped to the line: at x = -3 its first three columns are skipped, and one
    // crossing the right edge stops there.
    const int from = std::max(0, -x);
    const int to = std::min(piece.pixels.width(), line_.width() - x);
    if (from >= to)
        return;
    const qsizetype pieceRow = piece.pixels.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb* source = reinterpret_cast<const QRgb*>(piece.pixels.constBits());
    // Rows outside top and bottom are left alone; image has already filled them with the
    // background.
    for (int y = piece.top; y < piece.bottom; ++y)
        std::copy(source + y * pieceRow + from, source + y * pieceRow + to,
                  pixels + y * rowPixels + x + from);
}

const QImage& StatusLineImage::image(std::string_view text) {
    // The same text under an unchanged look returns the line without redrawing it.
    if (valid_ && text == shown_)
        return line_;
    valid_ = true;
    shown_.assign(text);
    line_.fill(background_);
    // With no glyphs, an invalid raw font or an empty text, the line stays plain background.
    if (glyphs_ == nullptr || !glyphs_->rawFont().isValid() || text.empty())
        return line_;
    start_ = glyphs_->place(origin_, text, right_, xs_);
    auto* pixels = reinterpret_cast<QRgb*>(line_.bits());
    const qsizetype rowPixels = line_.bytesPerLine() / qsizetype(sizeof(QRgb));
    // The count comes from the positions place filled in, not from the text's length, since
    // characters starting past right_ are left out.
    const qsizetype count = xs_.size();
    qsizetype i = 0;
    while (i < count) {
        const Ink& first = ink(static_cast<unsigned char>(text[i]));
        if (first.left == first.right) {
            ++i;
            continue;
        }
        // The piece grows while the next inked character reaches into its columns.
        int reach = xs_[i] + first.right;
        qsizetype last = i;
        for (qsizetype next = i + 1; next < count; ++next) {
            const Ink& covered = ink(static_cast<unsigned char>(text[next]));
            // Blanks are skipped rather than ending the piece, so inked characters that overlap
            // across a blank still join.
            if (covered.left == covered.right)
                continue;
            if (xs_[next] + covered.left >= reach)
                break;
            reach = std::max(reach, xs_[next] + covered.right);
            last = next;
        }
        const Piece& made = piece(text, i, last);
        // The piece's left is measured from character i's origin, so it lands at the line's start
        // plus that character's x plus its left.
        copy(made, start_.x() + xs_[i] + made.left, pixels, rowPixels);
        i = last + 1;
    }
    return line_;
}

}  // namespace bremora::gui
