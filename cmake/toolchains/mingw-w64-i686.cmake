# Windows x86 (32-bit) with mingw-w64 (Debian: g++-mingw-w64-i686-posix).
#   cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-i686.cmake
# Tests run under Debian's 32-bit wine loader when it is installed (wine32,
# from the i386 architecture); without it they are built and linked only.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(DOTWEAVER_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

find_program(DOTWEAVER_WINE32 NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH NO_CACHE)
if(DOTWEAVER_WINE32)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DOTWEAVER_WINE32})
endif()
