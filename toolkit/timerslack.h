#pragma once

// Lets the process's timers wake as close to their time as the kernel can.
// Linux lets a sleeping thread's wake-up slip by its timer slack, 50 µs by
// default, so that wake-ups can be gathered; a timer of one millisecond
// then runs some 5 % slow. Does nothing where there is no such slack.
void keepTimersPunctual();
