#include "toolkit/timerslack.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

void keepTimersPunctual() {
#if defined(__linux__)
    // One nanosecond, the least the kernel takes; 0 would restore the default.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}
