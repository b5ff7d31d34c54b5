# The site around the program (included by cmake/Web.cmake): our own page and its script, the
# privacy page, the web app manifest with icons drawn from packaging/rockbeam.svg, and the
# service worker, named after a digest of every other file of the site so that a new build
# replaces the cache of the old one.
set(ROCKBEAM_WEB_PAGE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/site")
find_program(ROCKBEAM_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian's librsvg2-bin

set(ROCKBEAM_WEB_ICONS "")
foreach(size 192 512)
  set(icon "${ROCKBEAM_WEB_SITE}/icon-${size}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${ROCKBEAM_WEB_SITE}"
    COMMAND "${ROCKBEAM_RSVG_CONVERT}" -w ${size} -h ${size} -o "${icon}" "${CMAKE_CURRENT_SOURCE_DIR}/packaging/rockbeam.svg"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/packaging/rockbeam.svg"
    COMMENT "Drawing the ${size} px icon")
  list(APPEND ROCKBEAM_WEB_ICONS "${icon}")
endforeach()

file(GLOB ROCKBEAM_WEB_PAGE_FILES CONFIGURE_DEPENDS "${ROCKBEAM_WEB_PAGE_DIR}/*")
# Runs at every build (it is quick): the page files may change without the program changing.
add_custom_target(rockbeam_site ALL
  COMMAND "${CMAKE_COMMAND}" "-DSITE=${ROCKBEAM_WEB_SITE}" "-DPAGE=${ROCKBEAM_WEB_PAGE_DIR}"
          "-DPRIVACY=${CMAKE_CURRENT_SOURCE_DIR}/docs/privacy.html"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/WebSiteFiles.cmake"
  DEPENDS rockbeam ${ROCKBEAM_WEB_ICONS} ${ROCKBEAM_WEB_PAGE_FILES}
  COMMENT "Writing the site to ${ROCKBEAM_WEB_SITE}")
