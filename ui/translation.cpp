/*
 * Loads a translation from the built-in resources and installs it; the application owns it as its
 * parent.
 */
#include "ui/translation.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* InstallTranslation(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("vivarium"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return nullptr;
    }
    // Only lookups made from here on use it.
    QCoreApplication::installTranslator(translator);
    return translator;
}
