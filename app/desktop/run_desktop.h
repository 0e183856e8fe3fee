#pragma once
#include "app/runner.h"

namespace app {

// Runs the game in a window with sound: frames at the display's rate, or at
// a fixed 1/60 s when a screenshot is asked for, so that it shows the same
// moment on every machine. Returns the exit status.
int RunDesktop(const Options& options);

}  // namespace app
