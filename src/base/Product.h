// The program's name and version as its window, its captions during a scan
// and its report show them ("Tarvolen 2.5"): a string literal, so that the
// texts built on it are literals too, 8-bit and wide alike. The version is
// the build's (Version.h, made from the top CMakeLists.txt's project()).
// Portable.
#pragma once

#include "base/Version.h"

#define TV_NAME_AND_VERSION "Tarvolen " TV_VERSION_SHORT
