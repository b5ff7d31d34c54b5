# Installing the game and packaging it for Debian.
#
# Layout under the prefix: where Debian puts games (ROCKBEAM_GAMES_LAYOUT, the default), or the
# plain GNU directories (a personal install under ~/.local, whose games/ is on nobody's PATH):
#   games/rockbeam                             bin/rockbeam
#   share/games/rockbeam/Localization/...      share/rockbeam/Localization/...  (found from the
#                                                                program's folder at run time)
#   share/games/rockbeam/privacy.html          share/rockbeam/privacy.html
#   share/applications/rockbeam.desktop
#   share/icons/hicolor/scalable/apps/rockbeam.svg
#   share/doc/rockbeam/copyright, changelog.gz
#
# The game finds its files relative to its own location (src/platform/services/game_files.h),
# so the build folder gets a copy of them next to the programs as well, and a build or an
# installed prefix can be moved as a whole.
include(GNUInstallDirs)

option(ROCKBEAM_GAMES_LAYOUT "Install where Debian puts games (games/, share/games/rockbeam) instead of bin/ and share/rockbeam" ON)
if(ROCKBEAM_GAMES_LAYOUT)
  set(ROCKBEAM_BINDIR "games")
  set(ROCKBEAM_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/games/rockbeam")
else()
  set(ROCKBEAM_BINDIR "${CMAKE_INSTALL_BINDIR}")
  set(ROCKBEAM_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/rockbeam")
endif()
file(RELATIVE_PATH ROCKBEAM_RELATIVE_DATA_DIR
     "${CMAKE_INSTALL_PREFIX}/${ROCKBEAM_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${ROCKBEAM_DATA_SUBDIR}")
set(ROCKBEAM_INSTALLED_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${ROCKBEAM_DATA_SUBDIR}")
target_compile_definitions(rockbeam_platform PRIVATE
  ROCKBEAM_RELATIVE_DATA_DIR="${ROCKBEAM_RELATIVE_DATA_DIR}"
  ROCKBEAM_INSTALLED_DATA_DIR="${ROCKBEAM_INSTALLED_DATA_DIR}")

# The files next to the programs of the build folder. configure_file copies again whenever a
# file changes; the glob picks up a new language at the next build.
file(GLOB ROCKBEAM_LANGUAGE_FILES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Localization/*")
foreach(file ${ROCKBEAM_LANGUAGE_FILES})
  get_filename_component(name "${file}" NAME)
  configure_file("${file}" "${CMAKE_CURRENT_BINARY_DIR}/Localization/${name}" COPYONLY)
endforeach()
configure_file(docs/privacy.html "${CMAKE_CURRENT_BINARY_DIR}/privacy.html" COPYONLY)

install(TARGETS rockbeam RUNTIME DESTINATION "${ROCKBEAM_BINDIR}")
install(DIRECTORY Localization DESTINATION "${ROCKBEAM_DATA_SUBDIR}")
install(FILES docs/privacy.html DESTINATION "${ROCKBEAM_DATA_SUBDIR}")
install(FILES packaging/rockbeam.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES packaging/rockbeam.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The package's maintainer, who its control file, changelog and copyright name.
set(ROCKBEAM_MAINTAINER "Rockbeam developers <rockbeam@example.org>"
    CACHE STRING "Name and address of the package's maintainer (Debian's Maintainer field)")

# Debian's documentation files: the copyright, and the changelog, compressed as Debian wants it
# (gzip -9, no name or time inside, so the package is the same from one build to the next).
configure_file(packaging/copyright "${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright" @ONLY)
configure_file(packaging/changelog.in "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" @ONLY)
find_program(ROCKBEAM_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz"
  COMMAND "${ROCKBEAM_GZIP}" -9 -n -c "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" > "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz"
  DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" VERBATIM)
add_custom_target(rockbeam_changelog ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright" "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/rockbeam")

# cpack -G DEB (from a build folder): the package depends on the shared libraries the program
# links, as dpkg-shlibdeps reads them from the binary (Box2D, SQLite, the C++ runtime), on those
# it opens while it runs (SDL2 and its add-ons, the desktop's notifications), and on the fonts
# it opens by path. The program in it is stripped; its debug
# symbols go to a package of their own beside it (rockbeam-dbgsym_*.ddeb) when the build has
# them (a Debug or RelWithDebInfo build; a Release build has none to keep).
set(CPACK_PACKAGE_NAME "rockbeam")
set(CPACK_PACKAGE_VENDOR "Rockbeam developers")
set(CPACK_PACKAGE_CONTACT "${ROCKBEAM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ROCKBEAM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle space-mining game: mine the meteors drifting past your laser gun")
# The extended description (CPack puts the summary above it as the synopsis line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Meteors wrapped in coloured layers drift across space, and a laser gun below
them mines them layer by layer until they burst. Two side guns mine on their
own; the money buys gun power, experience, speed and offline earnings, every
level makes the meteors richer, and flying bonuses freeze, burn or pay out.
The mine keeps earning while you are away.
.
The game plays in a portrait window, as a phone game would, and also runs
without one for tests and measurements.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the program opens while it runs are not linked, so the automatic dependencies
# cannot see them: their packages are named here (cmake/LoadedLibraries.cmake).
list(JOIN ROCKBEAM_LOADED_LIBRARY_PACKAGES ", " ROCKBEAM_LOADED_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
if(ROCKBEAM_LOADED_DEPENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${ROCKBEAM_LOADED_DEPENDS}")
endif()
if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  # Stripped by the debug-symbol package's own step, which keeps what it strips.
  set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
else()
  set(CPACK_STRIP_FILES ON)  # no debug symbols to keep: the symbol table goes
endif()
include(CPack)
