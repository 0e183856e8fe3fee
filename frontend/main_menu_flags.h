#pragma once
// The menu's process-wide flags live on the menu controller itself.
#include "frontend/main_menu.h"
