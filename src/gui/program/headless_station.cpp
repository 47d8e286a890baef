#include "gui/program/headless_station.h"

#include <QCoreApplication>
#include <iostream>

#include "core/map/map_folder.h"

namespace bremora::gui {

HeadlessStation::HeadlessStation(std::filesystem::path programFolder, Options options) {
    const Clock& clock = options.clock != nullptr ? *options.clock : systemClock_;
    std::ostream& log = options.log != nullptr ? *options.log : std::cerr;
    view_ = std::make_unique<HeadlessView>(clock, log, [this](bool running) {
        if (timers_)
            timers_->setLampTimerRunning(running);
    });
    form_ = std::make_unique<MainForm>(std::move(programFolder), clock, *view_, agwSocket_);
    agwSocket_.setHandlers(
        {[this] { form_->agwLink().connected(); },
         [this](const std::string& bytes) { form_->agwLink().dataArrived(bytes); },
         [this](const std::string& reason) { form_->agwLink().error(reason); }});
    kissPort_.serve(form_->kissLink());
    form_->reports().setWebUploader(&webUploader_);
    form_->setMapsDirDefault(
        defaultMapsDirOnThisSystem(QCoreApplication::applicationDirPath().toStdString()));
    timers_ = std::make_unique<FormTimers>(*form_, clock);
    statusServer_ = std::make_unique<StatusServer>(
        *form_, clock, [this](const std::string& text) { form_->setStatus(text); });
}

HeadlessStation::~HeadlessStation() {
    // The socket outlives the form; its events must not reach a form being destroyed.
    agwSocket_.setHandlers({});
    kissPort_.release();
}

void HeadlessStation::startUp() {
    form_->startUp();
    timers_->start();
    statusServer_->start();
}

void HeadlessStation::shutDown() {
    form_->unload();
}

}  // namespace bremora::gui
