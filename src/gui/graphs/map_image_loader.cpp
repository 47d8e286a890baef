#include "gui/graphs/map_image_loader.h"

#include "gui/graphs/map_image_reader.h"

namespace bremora::gui {

MapImageLoader::MapImageLoader(QObject* parent) : QObject(parent) {
    limitImageAllocation();
    // One decode at a time: an abandoned one stops at its next read, and two large maps
    // are never decoded at once.
    worker_.setMaxThreadCount(1);
}

MapImageLoader::~MapImageLoader() {
    if (abandon_)
        abandon_->store(true);
    worker_.waitForDone();
    // What the worker posted back is dropped with this object.
}

void MapImageLoader::load(const QString& path, QSize scaledSize, Done done) {
    if (abandon_)
        abandon_->store(true);
    abandon_ = std::make_shared<std::atomic<bool>>(false);
    done_ = std::move(done);
    const quint64 job = ++job_;
    worker_.start([this, path, scaledSize, job, abandon = abandon_] {
        QImage image = readMapImage(path, scaledSize, *abandon);
        if (abandon->load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, job, image = std::move(image)]() mutable { finished(job, std::move(image)); },
            Qt::QueuedConnection);
    });
}

void MapImageLoader::finished(quint64 job, QImage image) {
    // A load superseded after its decode had ended.
    if (job != job_)
        return;
    abandon_.reset();
    const Done done = std::exchange(done_, nullptr);
    done(std::move(image));
}

}  // namespace bremora::gui
