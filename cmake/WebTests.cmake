# The page's tests (tests/web/*.test.mjs): the built web site in the system chromium, headless,
# driven through its DevTools protocol, one CTest test per file. They run only when
# ROCKBEAM_WEB_TEST_SITE names a built site (scripts/test builds it with `scripts/web --build-only`
# and passes build/web/site); they compare the page with the desktop program built here.
set(ROCKBEAM_WEB_TEST_SITE "" CACHE PATH
    "A built web site (build/web/site) for the browser tests in tests/web; empty: no browser tests")
if(NOT ROCKBEAM_WEB_TEST_SITE)
  return()
endif()
find_program(ROCKBEAM_NODE node REQUIRED)
find_program(ROCKBEAM_NPM npm REQUIRED)
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/web)

# The driver library, exactly as package-lock.json pins it, installed before the first test.
add_test(NAME web.setup COMMAND ${ROCKBEAM_NPM} ci --no-audit --no-fund --loglevel=error WORKING_DIRECTORY ${web_dir})
set_tests_properties(web.setup PROPERTIES FIXTURES_SETUP web_driver TIMEOUT 300 RESOURCE_LOCK web_npm)

file(GLOB web_tests CONFIGURE_DEPENDS ${web_dir}/*.test.mjs)
foreach(file ${web_tests})
  get_filename_component(name ${file} NAME)
  string(REGEX REPLACE "\\.test\\.mjs$" "" name ${name})
  add_test(NAME web.${name} COMMAND ${ROCKBEAM_NODE} --test ${file} WORKING_DIRECTORY ${web_dir})
  set_tests_properties(web.${name} PROPERTIES
    FIXTURES_REQUIRED web_driver
    # One browser at a time: each test's frame clock should not fight another page's.
    RESOURCE_LOCK web_browser
    TIMEOUT 600
    ENVIRONMENT "ROCKBEAM_BINARY=$<TARGET_FILE:rockbeam>;ROCKBEAM_WEB_SITE=${ROCKBEAM_WEB_TEST_SITE};ROCKBEAM_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};ROCKBEAM_WEB_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/web-tests")
endforeach()
