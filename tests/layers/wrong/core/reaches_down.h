#pragma once
// A fixture for the layer check: a game file that includes the SDL window
// layer and SQLite must make the check fail.
#include <SDL2/SDL.h>
#include <sqlite3.h>
#include "platform/sqlite_prefs.h"
