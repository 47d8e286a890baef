/*
 * Builds the station around a MainForm. The form gets the AGW socket, whose callbacks are then
 * routed to the form's AGW link, and the KISS port serves the form's KISS link. The web uploader
 * and the default maps folder are set before the timers and the status server are made. startUp
 * then starts the form, the timers and the status server in that order.
 */
#include "gui/program/station_links.h"

#include <QCoreApplication>

#include "core/map/map_folder.h"

namespace bremora::gui {

StationLinks::StationLinks(std::filesystem::path programFolder, const Clock& clock, MainView& view,
                           UiView32Link* uiView32)
    : form_(
          std::make_unique<MainForm>(std::move(programFolder), clock, view, agwSocket_, uiView32)) {
    agwSocket_.setHandlers(
        {[this] { form_->agwLink().connected(); },
         [this](const std::string& bytes) { form_->agwLink().dataArrived(bytes); },
         [this](const std::string& reason) { form_->agwLink().error(reason); }});
    kissPort_.serve(form_->kissLink());
    form_->reports().setWebUploader(&webUploader_);
    form_->setMapsDirDefault(
        defaultMapsDirOnThisSystem(QCoreApplication::applicationDirPath().toStdString()));
    // The timers are made only after the form exists, so setLampTimerRunning drops lamp requests
    // that come before this.
    timers_ = std::make_unique<FormTimers>(*form_, clock);
    statusServer_ = std::make_unique<StatusServer>(
        *form_, clock, [this](const std::string& text) { form_->setStatus(text); });
}

StationLinks::~StationLinks() {
    // The socket and the port outlive the form; their events must not reach a form being
    // destroyed.
    agwSocket_.setHandlers({});
    kissPort_.release();
}

void StationLinks::startUp() {
    form_->startUp();
    timers_->start();
    statusServer_->start();
}

void StationLinks::setLampTimerRunning(bool running) {
    if (timers_)
        timers_->setLampTimerRunning(running);
}

}  // namespace bremora::gui
