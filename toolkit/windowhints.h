#pragma once

class QWidget;

// Asks the window manager to keep a top-level window off the task bar
// (_NET_WM_STATE_SKIP_TASKBAR on X11). Call it after the native window exists
// and before the window is first shown: window managers read the state when
// the window is mapped. Does nothing on other platforms.
void keepOffTaskbar(QWidget* window);
