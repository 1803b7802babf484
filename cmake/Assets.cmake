# The assets the game reads at run time, staged in the build folder beside the binary (where the
# game looks before the install prefix and the source tree): a copy of assets/ plus the font the
# game ships, a subset of Noto Sans CJK JP made with pyftsubset (Debian's fonttools). The subset is
# remade only when the characters of the game's texts change.
include(GNUInstallDirs)

option(TOVRIK_SOURCE_ASSETS "Let the game fall back to the source tree's assets (development builds)" ON)

set(TOVRIK_STAGED_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets")
set(TOVRIK_FONT_ASSET "fonts/NotoSansCJKjp-Subset.otf")
set(TOVRIK_FONT_LICENSE_ASSET "fonts/OFL.txt")
set(TOVRIK_INSTALL_ASSETS_DIR "${CMAKE_INSTALL_FULL_DATADIR}/tovrik/assets")
file(RELATIVE_PATH TOVRIK_INSTALL_ASSETS_RELATIVE "${CMAKE_INSTALL_FULL_BINDIR}" "${TOVRIK_INSTALL_ASSETS_DIR}")
if(TOVRIK_SOURCE_ASSETS)
  set(TOVRIK_SOURCE_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
else()
  set(TOVRIK_SOURCE_ASSETS_DIR "")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TOVRIK_PYFTSUBSET pyftsubset REQUIRED DOC "pyftsubset (Debian package fonttools)")
find_program(TOVRIK_TTX ttx REQUIRED DOC "ttx (Debian package fonttools)")
find_file(TOVRIK_CJK_FONT NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED
  DOC "Noto Sans CJK (Debian package fonts-noto-cjk); face 0 is the Japanese one")

set(staged)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/assets/*")
list(FILTER asset_files EXCLUDE REGEX "\\.md$")  # notes for developers, not read by the game
foreach(f ${asset_files})
  add_custom_command(OUTPUT "${TOVRIK_STAGED_ASSETS_DIR}/${f}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/assets/${f}" "${TOVRIK_STAGED_ASSETS_DIR}/${f}"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/${f}" VERBATIM)
  list(APPEND staged "${TOVRIK_STAGED_ASSETS_DIR}/${f}")
endforeach()

# Step 1 (cheap, runs when any text source changes): the characters. The list keeps its time stamp
# when they are the same, so step 2 does not run again.
set(font_script "${CMAKE_SOURCE_DIR}/tools/font_subset.py")
set(font_chars "${CMAKE_BINARY_DIR}/font/chars.txt")
set(text_roots engine game content assets)
set(text_sources)
foreach(r ${text_roots})
  file(GLOB_RECURSE s CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${r}/*.cpp" "${CMAKE_SOURCE_DIR}/${r}/*.h"
    "${CMAKE_SOURCE_DIR}/${r}/*.json" "${CMAKE_SOURCE_DIR}/${r}/*.txt" "${CMAKE_SOURCE_DIR}/${r}/*.csv")
  list(APPEND text_sources ${s})
endforeach()
list(TRANSFORM text_roots PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE text_root_dirs)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/font/chars.stamp"
  BYPRODUCTS "${font_chars}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND ${Python3_EXECUTABLE} "${font_script}" charset --out "${font_chars}" ${text_root_dirs}
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/font/chars.stamp"
  DEPENDS ${text_sources} "${font_script}"
  COMMENT "Collecting the characters of the game's texts" VERBATIM)

# Step 2 (a few seconds): the subset and its license.
add_custom_command(OUTPUT "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_FONT_ASSET}"
                          "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_FONT_LICENSE_ASSET}"
  COMMAND ${Python3_EXECUTABLE} "${font_script}" subset --pyftsubset "${TOVRIK_PYFTSUBSET}" --ttx "${TOVRIK_TTX}"
    --source "${TOVRIK_CJK_FONT}" --face 0 --chars "${font_chars}"
    --out "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_FONT_ASSET}"
    --license-template "${CMAKE_SOURCE_DIR}/tools/fonts/OFL-1.1.txt"
    --license-out "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_FONT_LICENSE_ASSET}"
  DEPENDS "${font_chars}" "${font_script}" "${TOVRIK_CJK_FONT}"
    "${CMAKE_SOURCE_DIR}/tools/fonts/OFL-1.1.txt"
  COMMENT "Making the shipped font (subset of Noto Sans CJK JP)" VERBATIM)
list(APPEND staged "${CMAKE_BINARY_DIR}/font/chars.stamp" "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_FONT_ASSET}"
  "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_FONT_LICENSE_ASSET}")

# The window's icon, the desktop icon at 64 pixels.
set(TOVRIK_ICON_ASSET "icon.png")
add_custom_command(OUTPUT "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_ICON_ASSET}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/tools/desktop/icons/tovrik-64.png"
    "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_ICON_ASSET}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/desktop/icons/tovrik-64.png" VERBATIM)
list(APPEND staged "${TOVRIK_STAGED_ASSETS_DIR}/${TOVRIK_ICON_ASSET}")

add_custom_target(tovrik_assets ALL DEPENDS ${staged})

install(DIRECTORY "${TOVRIK_STAGED_ASSETS_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tovrik/assets")
