#pragma once

#include <xcb/xcb.h>
#include <QString>

// Checks what a top-level window tells any X window manager of itself: the
// name VIVARIUM, the place that the user gave it, (104, 34), a size that
// cannot change, 614 x 514, and Motif hints for a window that can be moved
// and closed, with a title and a system menu, but neither minimised nor
// maximised. Reports through GoogleTest.
void expectFixedDialogHints(const QString& display, xcb_window_t window);
