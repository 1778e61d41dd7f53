# GoogleTest built from its sources along with the tests, for targets with no
# installed GoogleTest (Debian's libgtest-dev is for Linux only; the
# googletest source package installs the sources to /usr/src/googletest).
# GoogleTest's own build defines the targets find_package(GTest) does
# (GTest::gtest, GTest::gtest_main, GTest::gmock, GTest::gmock_main).
set(DOTWEAVER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${DOTWEAVER_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest for this target and no sources at ${DOTWEAVER_GOOGLETEST_SOURCE} "
                      "(Debian: apt-get install googletest; or set DOTWEAVER_GOOGLETEST_SOURCE)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${DOTWEAVER_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
