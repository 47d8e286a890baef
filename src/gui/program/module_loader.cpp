/*
 * Finds a module's shared object "lib<name>.so" in lib/bremora or ../lib/bremora under the
 * program's folder, loads it with unloading prevented, and resolves the requested symbol.
 */
#include "gui/program/module_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace bremora::gui {

ModuleFunction moduleFunction(const char* name, const char* symbol) {
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(name));
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& dir : {programDir + QStringLiteral("/lib/bremora"),
                               programDir + QStringLiteral("/../lib/bremora")}) {
        const QString path = dir + QLatin1Char('/') + file;
        // The first directory where the file exists is the only one tried; a symbol missing there
        // returns QLibrary's error rather than searching the second directory.
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        // The module's Qt objects live as long as the program: it is never unloaded.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (const QFunctionPointer function = library.resolve(symbol))
            return {function, {}};
        return {nullptr, library.errorString().toStdString()};
    }
    return {nullptr, file.toStdString() + " not found beside the program"};
}

}  // namespace bremora::gui
