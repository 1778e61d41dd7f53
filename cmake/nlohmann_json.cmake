# nlohmann-json (header-only), as the target nlohmann_json::nlohmann_json.
# Debian's nlohmann-json3-dev installs it for the build machine; a cross
# build (mingw-w64) finds no package in its own root, so it takes the same
# headers, copied into the build tree: adding the host's /usr/include to a
# Windows build would bring the host's C library headers with it.
find_package(nlohmann_json 3.9 QUIET)
if(NOT nlohmann_json_FOUND)
  find_path(DOTWEAVER_NLOHMANN_JSON_HOST_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT DOTWEAVER_NLOHMANN_JSON_HOST_INCLUDE)
    message(FATAL_ERROR "nlohmann-json not found (Debian: apt-get install nlohmann-json3-dev)")
  endif()
  set(staged ${CMAKE_BINARY_DIR}/nlohmann_json/include)
  file(COPY ${DOTWEAVER_NLOHMANN_JSON_HOST_INCLUDE}/nlohmann DESTINATION ${staged})
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${staged})
endif()
