#pragma once

class QWidget;

// Asks the window manager to keep a top-level window off the task bar
// (_NET_WM_STATE_SKIP_TASKBAR on X11) and gives the window the dialog type
// (_NET_WM_WINDOW_TYPE_DIALOG): openbox gives no focus to a window of the
// normal type that skips the task bar, while xfwm4, metacity and KWin place,
// frame and focus such a dialog as they do a normal window. Call it after
// the native window exists and before the window is first shown: window
// managers read both when the window is mapped. Does nothing on other
// platforms and in a build without X11.
void keepOffTaskbar(QWidget* window);

// Makes the window's fixed size one that its size hints allow. At any scale
// factor but 1 Qt gives the window manager a resize increment of the scaled
// pixel, and a base size of its unset -1 x -1 scaled too, so at 1.5 the
// sizes allowed are -2 + 2n and an odd fixed size (921 x 771) lies between
// two of them; KWin then rounds down. With the fixed size as the base size
// the size allowed is the fixed size itself. Call it after the size is
// fixed; Qt writes the hints from it whenever it writes them.
void keepFixedSizeAllowed(QWidget* window);
