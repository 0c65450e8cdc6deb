#pragma once

class QPainter;
class QPalette;
class QRect;

// The classic sunken two-line border along the inside of `rect`: dark over
// shadow at the top and left, light over midlight at the bottom and right,
// pixel for pixel as qDrawWinPanel draws it at a device pixel ratio of 1.
// Each line is filled as a band one logical pixel wide, so that at any ratio
// the two lines cover every device pixel from the rect's edge to 2 logical
// pixels inside it; qDrawWinPanel draws each as a line one device pixel wide
// and leaves the rest of the band unpainted.
void paintSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette);
