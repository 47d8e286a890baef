#pragma once

class QWidget;

namespace bremora {
class DayFiles;
}

namespace bremora::gui {

// "Export Day as CSV...": a save dialog on the day's CSV file in the program folder; the
// day is written to the file chosen. Not modal; `files` must outlive `parent`.
void openDayCsvExport(QWidget* parent, DayFiles& files);

}  // namespace bremora::gui
