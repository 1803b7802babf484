# Every library comes from a Debian package installed by tools/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(fmt REQUIRED)
# Debian's libfmt is built against GCC's C++ library: with libc++ fmt is used header-only.
if(TOVRIK_LIBCXX)
  set(TOVRIK_FMT fmt::fmt-header-only)
else()
  set(TOVRIK_FMT fmt::fmt)
endif()
find_package(CLI11 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS EGL)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Decodes Ogg Vorbis clips without an open audio device (clip lengths in headless runs).
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
find_package(Threads REQUIRED)

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE
  ${DetourCrowd_LIBRARY} ${DetourTileCache_LIBRARY} ${Detour_LIBRARY} ${Recast_LIBRARY})

if(TOVRIK_TESTS AND TOVRIK_LIBCXX)
  # GoogleTest from the sources Debian ships (package googletest), built with libc++; it names its
  # targets GTest::gtest and GTest::gmock itself.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
elseif(TOVRIK_TESTS OR TOVRIK_BENCH)
  find_package(GTest REQUIRED)
endif()
if(TOVRIK_BENCH)
  find_package(benchmark REQUIRED)
endif()
