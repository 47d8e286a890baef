/*
 * Opens a save dialog on the day's default CSV path. When a file is accepted, DayFiles writes the
 * day there, and the dialog deletes itself on close.
 */
#include "gui/windows/day_csv_export.h"

#include <QFile>
#include <QFileDialog>

#include "core/app/day_files.h"

namespace bremora::gui {

void openDayCsvExport(QWidget* parent, DayFiles& files) {
    const std::filesystem::path start = files.dayCsvDefaultPath();
    auto* dialog =
        new QFileDialog(parent, QStringLiteral("Export Day as CSV"),
                        QFile::decodeName(start.c_str()), QStringLiteral("CSV files (*.csv)"));
    dialog->setObjectName("exportDayCsvDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds `files` by reference and its connection is tied to `parent`. It can run for
    // as long as `parent` lives, which is why `files` must outlive it.
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, [&files](const QString& file) {
        files.exportDayCsv(std::filesystem::path(QFile::encodeName(file).toStdString()));
    });
    dialog->open();
}

}  // namespace bremora::gui
