# Windows x86_64 with mingw-w64 (Debian: g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# Tests run under wine64 when it is installed (Debian: wine64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DOTWEAVER_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Debian's wine64 package puts the loader outside PATH.
find_program(DOTWEAVER_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)
if(DOTWEAVER_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DOTWEAVER_WINE64})
endif()
