#pragma once
// <windows.h> as every Windows-only source of the program takes it: the lean set (the
// parts some source needs beyond it, shellapi.h, it includes itself) and without the
// min and max macros, which would break std::min, std::max and numeric_limits.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
