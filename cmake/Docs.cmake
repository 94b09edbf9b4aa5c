# The API reference (target docs, into build/docs/html): Doxygen over every
# library's headers, with the READMEs as its pages (the top README is the
# main page). The headers' plain // comments are read as documentation
# through cmake/doxygen_filter.py. Any Doxygen warning fails the run.
option(LYR_DOCS "Add the docs target and its test (needs doxygen)" ON)
if(NOT LYR_DOCS)
  return()
endif()
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  message(FATAL_ERROR "doxygen is missing: install it (scripts/setup.sh) or configure with -DLYR_DOCS=OFF")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(LYR_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
set(LYR_DOCS_INPUT "${PROJECT_SOURCE_DIR}/README.md")
get_property(lyr_libraries GLOBAL PROPERTY LYR_LIBRARIES)
foreach(lib ${lyr_libraries})
  get_target_property(header_dir ${lib} LYR_HEADER_DIR)
  string(APPEND LYR_DOCS_INPUT " ${PROJECT_SOURCE_DIR}/${header_dir}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)

add_custom_target(
  docs
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LYR_DOCS_OUTPUT}
  COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "API reference in ${LYR_DOCS_OUTPUT}/html"
  VERBATIM)
