# Installing the game and packaging it for Debian.
#
# Layout under the prefix (GNU directories):
#   bin/rockbeam
#   share/rockbeam/Localization/...            the game's files (found from bin/ at run time)
#   share/rockbeam/privacy.html                the privacy-policy page the settings window opens
#   share/applications/rockbeam.desktop
#   share/icons/hicolor/scalable/apps/rockbeam.svg
#
# The game finds its files relative to its own location (src/platform/services/game_files.h),
# so the build folder gets a copy of them next to the programs as well, and a build or an
# installed prefix can be moved as a whole.
include(GNUInstallDirs)

set(ROCKBEAM_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/rockbeam")
file(RELATIVE_PATH ROCKBEAM_RELATIVE_DATA_DIR
     "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${ROCKBEAM_DATA_SUBDIR}")
target_compile_definitions(rockbeam_platform PRIVATE
  ROCKBEAM_RELATIVE_DATA_DIR="${ROCKBEAM_RELATIVE_DATA_DIR}"
  ROCKBEAM_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/rockbeam")

# The files next to the programs of the build folder. configure_file copies again whenever a
# file changes; the glob picks up a new language at the next build.
file(GLOB ROCKBEAM_LANGUAGE_FILES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Localization/*")
foreach(file ${ROCKBEAM_LANGUAGE_FILES})
  get_filename_component(name "${file}" NAME)
  configure_file("${file}" "${CMAKE_CURRENT_BINARY_DIR}/Localization/${name}" COPYONLY)
endforeach()
configure_file(docs/privacy.html "${CMAKE_CURRENT_BINARY_DIR}/privacy.html" COPYONLY)

install(TARGETS rockbeam RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY Localization DESTINATION "${ROCKBEAM_DATA_SUBDIR}")
install(FILES docs/privacy.html DESTINATION "${ROCKBEAM_DATA_SUBDIR}")
install(FILES packaging/rockbeam.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES packaging/rockbeam.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# cpack -G DEB (from a build folder): the package depends on the shared libraries the program
# links, as dpkg-shlibdeps reads them from the binary (SDL2 and its add-ons, Box2D, SQLite, the
# C++ runtime), and on the fonts it opens by path.
set(CPACK_PACKAGE_NAME "rockbeam")
set(CPACK_PACKAGE_VENDOR "Rockbeam developers")
set(CPACK_PACKAGE_CONTACT "Rockbeam developers <rockbeam@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle space-mining game: mine the meteors drifting past your laser gun")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
