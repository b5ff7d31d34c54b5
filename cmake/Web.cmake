# The browser build: the same game sources compiled to WebAssembly, configured with emcmake
# (scripts/web does all of it). The libraries come from build/web/deps/prefix, built from
# Debian's source packages by scripts/web-deps. Only the program layer differs from the
# desktop: src/app/web/ is the page's entry point and src/platform/web/ the browser's pieces
# (the page bridge in C++ and its JavaScript library). The site is written to
# ROCKBEAM_WEB_SITE (build/web/site): index.html, rockbeam.js/.wasm/.data, the manifest and its
# icons, the service worker.
# Desktop-only services, replaced on the page by src/platform/web/.
set(ROCKBEAM_DESKTOP_ONLY_PLATFORM_SOURCES
  "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/services/desktop_notifications.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/services/notify_library.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/sdl/mixer_audio_backend.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/sdl/mixer_library.cpp")

set(ROCKBEAM_WEB_PREFIX "${CMAKE_CURRENT_SOURCE_DIR}/build/web/deps/prefix"
    CACHE PATH "Where scripts/web-deps installed the libraries built for the browser")
set(ROCKBEAM_WEB_SITE "${CMAKE_CURRENT_SOURCE_DIR}/build/web/site"
    CACHE PATH "Where the site is written")
set(ROCKBEAM_FONT_DIR "/usr/share/fonts/truetype/dejavu")

# Fast code, no assertions: the page must start quickly and stay small.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

list(PREPEND CMAKE_FIND_ROOT_PATH "${ROCKBEAM_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${ROCKBEAM_WEB_PREFIX}")
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads and writes PNG with its own built-in code here, yet its package file asks
# for libpng whenever PNG is on; an empty stand-in target answers that question.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(box2d 2.4 CONFIG REQUIRED)

# SQLite (one static library) and the header-only libraries the desktop build takes from the
# system (copied into the prefix, so no host header is ever on the include path).
add_library(rockbeam_web_sqlite STATIC IMPORTED)
set_target_properties(rockbeam_web_sqlite PROPERTIES
  IMPORTED_LOCATION "${ROCKBEAM_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${ROCKBEAM_WEB_PREFIX}/include")
add_library(rockbeam_web_headers INTERFACE)
target_include_directories(rockbeam_web_headers SYSTEM INTERFACE "${ROCKBEAM_WEB_PREFIX}/include")

# The gaps of the browser compiler's C++ library, filled before any source is read.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/compat.h")

# Exceptions (the command line and the JSON reader throw): WebAssembly's own, the fast kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# emscripten's sysroot has headers of the old SDL 1 on its include path: the SDL2 folders go
# first so that <SDL.h> is always SDL2's.
get_target_property(ROCKBEAM_SDL2_INCLUDES SDL2::SDL2-static INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(ROCKBEAM_TTF_INCLUDES SDL2_ttf::SDL2_ttf-static INTERFACE_INCLUDE_DIRECTORIES)
include_directories(BEFORE ${ROCKBEAM_SDL2_INCLUDES} ${ROCKBEAM_TTF_INCLUDES})

# The engine layer: every desktop source but the desktop-only services, plus the browser's.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/web/")
list(REMOVE_ITEM PLATFORM_SOURCES ${ROCKBEAM_DESKTOP_ONLY_PLATFORM_SOURCES})
file(GLOB_RECURSE WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(rockbeam_platform STATIC ${PLATFORM_SOURCES} ${WEB_PLATFORM_SOURCES})
target_include_directories(rockbeam_platform PUBLIC src)
target_link_libraries(rockbeam_platform
  PUBLIC rockbeam_web_headers
  PRIVATE box2d::box2d rockbeam_web_sqlite
          SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
          SDL2::SDL2-static)
target_compile_definitions(rockbeam_platform PRIVATE
  ROCKBEAM_FONT_DIR="${ROCKBEAM_FONT_DIR}"
  # The game's files sit in the page's virtual file system (preloaded below).
  ROCKBEAM_RELATIVE_DATA_DIR="../share/rockbeam"
  ROCKBEAM_INSTALLED_DATA_DIR="/usr/share/rockbeam")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/frame/*.cpp src/pool/*.cpp src/meteors/*.cpp src/guns/*.cpp src/economy/*.cpp
  src/bonuses/*.cpp src/ads/*.cpp src/shell/*.cpp src/scene/*.cpp)
add_library(rockbeam_game STATIC ${GAME_SOURCES})
target_link_libraries(rockbeam_game PUBLIC rockbeam_platform)
# The privacy page ships with the site: the browser opens it beside the game, in a new tab.
set(ROCKBEAM_WEB_PRIVACY_POLICY_ADDRESS "privacy.html"
    CACHE STRING "The privacy-policy page the settings window opens (relative: on the site)")
target_compile_definitions(rockbeam_game PUBLIC
  ROCKBEAM_PRIVACY_POLICY_ADDRESS="${ROCKBEAM_WEB_PRIVACY_POLICY_ADDRESS}")

file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(REMOVE_ITEM APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/app/alloc_counter.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/src/app/main.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/src/app/window_main.cpp)
add_library(rockbeam_app STATIC ${APP_SOURCES})
target_link_libraries(rockbeam_app PUBLIC rockbeam_game)

# The program: rockbeam.js (loaded by our own index.html), rockbeam.wasm, and rockbeam.data
# with the files the game reads (the language files, the privacy page, the fonts) at the paths
# it reads them from on the desktop.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(rockbeam ${WEB_APP_SOURCES} src/app/alloc_counter.cpp)
target_link_libraries(rockbeam PRIVATE rockbeam_app SDL2::SDL2-static)
set_target_properties(rockbeam PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${ROCKBEAM_WEB_SITE}")
set(ROCKBEAM_WEB_JS_LIBRARY "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_library.js")
# The page's side of the browser services, run inside rockbeam.js before the program.
set(ROCKBEAM_WEB_PRE_JS "")
set(ROCKBEAM_WEB_PRE_JS_OPTIONS "")
foreach(name page_services page_device page_audio page_save_files)
  set(file "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/${name}.js")
  list(APPEND ROCKBEAM_WEB_PRE_JS "${file}")
  list(APPEND ROCKBEAM_WEB_PRE_JS_OPTIONS "SHELL:--pre-js ${file}")
endforeach()
set(ROCKBEAM_WEB_PRELOAD
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/Localization@/usr/share/rockbeam/Localization"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/docs/privacy.html@/usr/share/rockbeam/privacy.html")
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
  list(APPEND ROCKBEAM_WEB_PRELOAD "SHELL:--preload-file ${ROCKBEAM_FONT_DIR}/${face}.ttf@${ROCKBEAM_FONT_DIR}/${face}.ttf")
endforeach()
target_link_options(rockbeam PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=134217728
  -sTOTAL_STACK=1048576
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # The renderer needs no WebGL extension; enabling every one the browser has costs start-up.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  # The socket calls of the desktop's connectivity check need these two from the C library.
  "-sEXPORTED_FUNCTIONS=_main,_htons,_ntohs"
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall
  "SHELL:--js-library ${ROCKBEAM_WEB_JS_LIBRARY}"
  ${ROCKBEAM_WEB_PRE_JS_OPTIONS}
  ${ROCKBEAM_WEB_PRELOAD})
set_property(TARGET rockbeam APPEND PROPERTY LINK_DEPENDS "${ROCKBEAM_WEB_JS_LIBRARY}" ${ROCKBEAM_WEB_PRE_JS})

# The rest of the site: our own page, the manifest and its icons, the service worker.
include(cmake/WebSite.cmake)
