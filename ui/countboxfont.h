#pragma once

class QLineEdit;
class QString;

// Gives the count box a font in which `longestText`, and every text of the
// same shape with other digits, shows whole in the box as it is placed: Noto
// Sans CJK JP, the Japanese face of fonts-noto-cjk, at the largest pixel size
// up to the box's own that fits; where that face is missing, the face that
// stands in for it, sized the same way.
void fitCountBoxFont(QLineEdit& box, const QString& longestText);
