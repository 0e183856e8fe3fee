#pragma once
// The menu's name for the once-per-run cutscene flag lives on the menu controller.
#include "frontend/main_menu.h"
