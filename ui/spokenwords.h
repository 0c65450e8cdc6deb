#pragma once

#include "sim/cellstate.h"

#include <QString>
#include <QStringView>

// Every word that a screen reader is given of the window.
//
// The words beside the controls' names are in the user's language (the
// program's translations, built in under :/i18n): what each button does in
// the state it is in (the captions are Japanese, which an English voice
// cannot read), what the frame holds, and what the board holds.
QString runButtonWords(bool running);
QString zoomButtonWords(bool magnified);
QString clearButtonWords();
QString frameWords();
// How many cells of the field live, and that the board is edited with the
// mouse.
QString boardDescription(const CellState& cells);

// The accessible names of the controls that show no text of their own,
// the same in every language.
inline constexpr QStringView kFrameName = u"Board frame";
inline constexpr QStringView kBoardName = u"Board";
inline constexpr QStringView kCountBoxName = u"Generation count";
inline constexpr QStringView kHorizontalBarName = u"Pan the board left and right";
inline constexpr QStringView kVerticalBarName = u"Pan the board up and down";
