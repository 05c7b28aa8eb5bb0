# Cross build for Windows with the mingw-w64 posix-thread toolchain, for the
# processor TV_MINGW_ARCH names (CMakePresets.json): i686, the product, or
# x86_64, the same sources for hosts that cannot run 32-bit code.
if(NOT TV_MINGW_ARCH MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "TV_MINGW_ARCH is i686 or x86_64 (the presets win32 and win64 set it)")
endif()
# The compiler checks configure projects of their own with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TV_MINGW_ARCH)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TV_MINGW_ARCH})
set(CMAKE_C_COMPILER ${TV_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${TV_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${TV_MINGW_ARCH}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TV_MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
