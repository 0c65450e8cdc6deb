#pragma once

class QLineEdit;
class QString;

// Gives the count box a font in which `longestText`, and every text of the
// same shape with other digits, shows whole in the box as it is placed: the
// box's own face, at the largest pixel size up to the box's own that fits.
void fitCountBoxFont(QLineEdit& box, const QString& longestText);
