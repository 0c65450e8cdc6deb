#pragma once

#include <QLocale>

class QTranslator;

// Installs the translation of the program's spoken words for `locale`,
// where one is built in, and gives it; nullptr, and English, otherwise.
QTranslator* InstallTranslation(const QLocale& locale = QLocale());
