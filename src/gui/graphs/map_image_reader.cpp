#include "gui/graphs/map_image_reader.h"

#include <QFile>
#include <QImageReader>

#include "core/map/map_image_limit.h"

namespace bremora::gui {

namespace {

// A file whose reads fail once the decode is abandoned, so that the decoder gives up at
// its next read instead of finishing a map nobody waits for.
class AbandonableFile : public QFile {
  public:
    AbandonableFile(const QString& path, const std::atomic<bool>& abandon)
        : QFile(path), abandon_(abandon) {}

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (abandon_.load(std::memory_order_relaxed))
            return -1;
        return QFile::readData(data, maxSize);
    }

  private:
    const std::atomic<bool>& abandon_;
};

}  // namespace

void limitImageAllocation() {
    QImageReader::setAllocationLimit(kMapAllocationLimitMb);
}

QImage readMapImage(const QString& path, QSize scaledSize, const std::atomic<bool>& abandon) {
    AbandonableFile file(path, abandon);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    // The header alone: a few dozen bytes may declare a gigabyte of pixels.
    const QSize declared = reader.size();
    if (declared.isValid() && !mapImageSizeAllowed(declared.width(), declared.height()))
        return {};
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    QImage image = reader.read();
    if (abandon.load(std::memory_order_relaxed))
        return {};
    return image;
}

}  // namespace bremora::gui
