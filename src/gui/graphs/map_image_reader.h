#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>

namespace bremora::gui {

// Decodes a map image (BMP, JPEG, GIF, told apart by content). Runs on a worker thread:
// a large map takes seconds. An image whose header declares more pixels than a map may
// have is refused before anything is decoded. `scaledSize`, when valid, decodes straight
// to that size where the format allows, else scales the decoded image. Setting
// `abandon` stops the decode at its next read of the file. A null image when the file
// cannot be decoded, is too large, or the decode was abandoned.
QImage readMapImage(const QString& path, QSize scaledSize, const std::atomic<bool>& abandon);

// Sets the decoder's allocation limit to that of the largest map; once, on the event loop
// thread, before any map is read.
void limitImageAllocation();

}  // namespace bremora::gui
