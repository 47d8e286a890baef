#include "gui/map_image_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>

namespace bremora::gui {

namespace {

constexpr qint64 kPumpEveryMs = 30;
// A large map is allowed to be large: 1 GiB of decoded pixels is 16000 x 16000.
constexpr int kImageAllocationLimitMb = 1024;

// A file that lets pending events run now and then while the decoder reads it.
class EventPumpingFile : public QFile {
  public:
    explicit EventPumpingFile(const QString& path) : QFile(path) { sincePump_.start(); }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (sincePump_.elapsed() >= kPumpEveryMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePump_.restart();
        }
        return QFile::readData(data, maxSize);
    }

  private:
    QElapsedTimer sincePump_;
};

bool decoding = false;

}  // namespace

QImage readMapImage(const QString& path, QSize scaledSize) {
    if (decoding)
        return {};
    decoding = true;
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
    EventPumpingFile file(path);
    QImage image;
    if (file.open(QIODevice::ReadOnly)) {
        QImageReader reader(&file);
        if (scaledSize.isValid() && reader.size().isValid())
            reader.setScaledSize(scaledSize);
        image = reader.read();
    }
    decoding = false;
    return image;
}

}  // namespace bremora::gui
