# What both mingw-w64 toolchain files share. Expects DOTWEAVER_MINGW_TRIPLE
# (x86_64-w64-mingw32 or i686-w64-mingw32) and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10)

# The "posix" compilers use winpthreads, which std::thread, std::mutex and
# std::condition_variable need; the "win32" ones lack them.
set(CMAKE_C_COMPILER ${DOTWEAVER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOTWEAVER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DOTWEAVER_MINGW_TRIPLE}-windres)

# Libraries and headers only from the target's sysroot; programs (ninja,
# wine) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${DOTWEAVER_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
