#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

// Installs the translation of the program's spoken words for `locale`,
// where one is built in, and gives it; nullptr, and English, otherwise.
QTranslator* installTranslation(const QLocale& locale = QLocale());

// Installs Qt's own translation of its controls' texts (the line edit's and
// the scroll bars' context menus, …) for `locale`, from where Qt keeps its
// translations, and gives it; nullptr, and Qt's English, where there is
// none.
QTranslator* installQtTranslation(const QLocale& locale = QLocale());

// Both of the above, as the program starts; what was installed, which
// uninstalls itself when deleted.
struct InstalledTranslations {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};
InstalledTranslations installTranslations(const QLocale& locale = QLocale());
