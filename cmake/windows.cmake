# What a Windows build adds to the project (included by the top-level
# CMakeLists.txt when WIN32).

# Every program runs from wherever it is copied, with no DLL beside it:
# libstdc++, libgcc and winpthread linked in.
add_link_options(-static)

# Test discovery runs each test program. At build time that would start wine
# in the middle of the build when cross-building, and its background services
# would keep the build's output open; at test time the test runner has wine
# ready (tests/windows/run_wine_tests).
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Gives every program made in `directory` and below it the application
# manifest (src/platform/win32/app.manifest): per-monitor DPI awareness, so
# that every coordinate it sends and reads is a physical pixel, and UTF-8 as
# its code page, so that its narrow strings (command-line arguments and
# std::filesystem::path's narrow form included) are UTF-8 as on Linux. Test
# programs get it too: they test the code as the programs run it.
function(dotweaver_windows_manifests directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/win32/app_manifest.rc)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    dotweaver_windows_manifests(${subdirectory})
  endforeach()
endfunction()
