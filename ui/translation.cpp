/*
 * Loads translations for a locale and installs them in the application, the program's own from
 * built-in resources and Qt's from its translations folder. The application object must exist
 * first.
 */
#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator* installFrom(const QLocale& locale, const QString& name, const QString& folder) {
    // The application is the parent, so an InstalledTranslations that holds this must be destroyed
    // before the application, or both would delete it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return nullptr;
    }
    // Qt searches the most recently installed translator first.
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace

QTranslator* installTranslation(const QLocale& locale) {
    return installFrom(locale, QStringLiteral("vivarium"), QStringLiteral(":/i18n"));
}

QTranslator* installQtTranslation(const QLocale& locale) {
    // qtbase alone: the program uses no other Qt module with texts of its own.
    return installFrom(locale, QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

InstalledTranslations installTranslations(const QLocale& locale) {
    InstalledTranslations installed;
    installed.qt.reset(installQtTranslation(locale));
    // Installed last, so looked in first.
    installed.program.reset(installTranslation(locale));
    return installed;
}
