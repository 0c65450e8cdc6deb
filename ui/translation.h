#pragma once

#include <QLocale>

class QTranslator;

// Installs the translation of the program's spoken words for `locale`,
// where one is built in, and gives it; nullptr, and English, otherwise.
QTranslator* InstallTranslation(const QLocale& locale = QLocale());

// Installs Qt's own translation of its controls' texts (the line edit's and
// the scroll bars' context menus, …) for `locale`, from where Qt keeps its
// translations, and gives it; nullptr, and Qt's English, where there is
// none.
QTranslator* InstallQtTranslation(const QLocale& locale = QLocale());
