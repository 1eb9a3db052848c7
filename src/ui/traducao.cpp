/*
 * Sets pt_BR as the default locale, then looks for a qtbase translation in Qt's translations
 * folder, then in the program's translations subfolder, then in the program folder. It installs
 * the first one that loads.
 */
#include "ui/traducao.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace siga::ui {

bool instalarTraducoes(QCoreApplication& app) {
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(pt);

    const QString programa = QCoreApplication::applicationDirPath();
    const QStringList pastas{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             programa + QStringLiteral("/translations"), programa};
    for (const QString& pasta : pastas) {
        // Empty or missing folders are skipped without creating a translator.
        if (pasta.isEmpty() || !QDir(pasta).exists()) continue;
        // Owned by the application: it lives as long as the texts it translates.
        auto* tradutor = new QTranslator(&app);
        // qtbase_pt_BR, else qtbase_pt.
        if (tradutor->load(pt, QStringLiteral("qtbase"), QStringLiteral("_"), pasta) &&
            QCoreApplication::installTranslator(tradutor))
            return true;
        // A translator that failed to load or to install is freed before the next folder is tried.
        delete tradutor;
    }
    return false;
}

}  // namespace siga::ui
