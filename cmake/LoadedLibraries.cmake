# The libraries the program opens while it runs instead of linking them (the window's, the
# sound's and the desktop reminders'; src/platform/core/loaded_library.h), so that a headless
# run loads none of them. The build compiles against their headers, hands the program each
# one's file name (its soname, read from the library the build found) and, since the package's
# automatic dependencies only see linked libraries, names the packages they come from for the
# Debian package (ROCKBEAM_LOADED_LIBRARY_PACKAGES, see Install.cmake).
find_program(ROCKBEAM_DPKG_QUERY dpkg-query)
set(ROCKBEAM_LOADED_LIBRARY_PACKAGES "")

# rockbeam_loaded_library(<definition> <imported library target or file> <target using it>):
# defines <definition> as the library's soname for <target>, and adds the library's package to
# ROCKBEAM_LOADED_LIBRARY_PACKAGES.
function(rockbeam_loaded_library definition library target)
  set(file "${library}")
  if(TARGET "${library}")
    get_target_property(file "${library}" LOCATION)
  endif()
  get_filename_component(real "${file}" REALPATH)
  execute_process(COMMAND "${CMAKE_READELF}" -d "${real}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed OR NOT dynamic MATCHES "\\(SONAME\\)[^[]*\\[([^]]+)\\]")
    message(FATAL_ERROR "cannot read the soname of ${real}")
  endif()
  set(soname "${CMAKE_MATCH_1}")
  target_compile_definitions(${target} PRIVATE ${definition}="${soname}")
  if(ROCKBEAM_DPKG_QUERY)
    execute_process(COMMAND "${ROCKBEAM_DPKG_QUERY}" -S "${real}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND owner MATCHES "^([^:,]+)")
      set(list ${ROCKBEAM_LOADED_LIBRARY_PACKAGES})
      list(APPEND list "${CMAKE_MATCH_1}")
      list(REMOVE_DUPLICATES list)
      set(ROCKBEAM_LOADED_LIBRARY_PACKAGES "${list}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Compiles <target> against the headers of the imported <libraries>, without linking them.
function(rockbeam_headers_of target)
  foreach(library ${ARGN})
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
endfunction()
