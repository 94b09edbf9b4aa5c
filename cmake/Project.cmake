# Shared build helpers.

set(LYR_WARNINGS -Wall -Wextra -Werror -Wshadow -Wold-style-cast -Wnon-virtual-dtor
                 -Woverloaded-virtual)
# On the libraries, the programs and the fuzz targets, where a narrowing can
# lose a number, an amount, a date, a text position or a pixel. An intended
# narrowing is a static_cast; a checked one goes through a helper that says so.
set(LYR_CONVERSION_WARNINGS -Wconversion -Wsign-conversion)
# Every symbol a shared library uses is found in it or in what it links. Under
# clang the sanitizer and fuzzer runtimes are linked into the programs only,
# so their hooks are undefined in the libraries there.
set(LYR_LIBRARY_LINK_OPTIONS -Wl,--no-undefined)
if((LYR_SANITIZE OR LYR_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(LYR_LIBRARY_LINK_OPTIONS)
endif()
# A library's calls to its own functions are direct (no PLT, inlined within
# a file) and bound at link time, so loading resolves far fewer symbols.
# Nothing here replaces a library's function from outside it.
set(LYR_LIBRARY_COMPILE_OPTIONS -fno-semantic-interposition)
list(APPEND LYR_LIBRARY_LINK_OPTIONS -Wl,-Bsymbolic-functions)
if(LYR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lyr_library(NAME DIR [DEPS ...] [EXPORT_NAME NAME] [EXCLUDE SUBDIR ...]): a
# shared library from every .cpp below DIR but those below an EXCLUDE folder
# (another library's), installed and exported as qevlyr::NAME (or the
# EXPORT_NAME) in the file libqevlyr-NAME.so. Its headers install under
# include/qevlyr/DIR except those in a detail/ folder (cmake/Install.cmake).
# DEPS made by lyr_library are public dependencies of the installed package;
# any other (a system library) links the library and, in this tree only,
# its users: public headers include no outside library's header.
function(lyr_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXPORT_NAME" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(excluded ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${excluded}/")
  endforeach()
  if(NOT sources)
    return()  # a layer not built yet
  endif()
  if(NOT arg_EXPORT_NAME)
    set(arg_EXPORT_NAME ${name})
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(
    ${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                   $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/qevlyr>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_compile_options(${name} PRIVATE ${LYR_WARNINGS} ${LYR_CONVERSION_WARNINGS}
                                         ${LYR_LIBRARY_COMPILE_OPTIONS})
  target_link_options(${name} PRIVATE ${LYR_LIBRARY_LINK_OPTIONS})
  foreach(dep ${arg_UNPARSED_ARGUMENTS})
    if(TARGET ${dep})
      get_target_property(ours ${dep} LYR_LIBRARY)
    else()
      set(ours FALSE)
    endif()
    if(ours)
      target_link_libraries(${name} PUBLIC ${dep})
    else()
      target_link_libraries(${name} PUBLIC $<BUILD_INTERFACE:${dep}>)
    endif()
  endforeach()
  set_target_properties(
    ${name} PROPERTIES LYR_LIBRARY TRUE EXPORT_NAME ${arg_EXPORT_NAME}
                       OUTPUT_NAME qevlyr-${arg_EXPORT_NAME} VERSION ${PROJECT_VERSION}
                       SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH "$ORIGIN")
  file(RELATIVE_PATH header_dir ${PROJECT_SOURCE_DIR} ${dir})
  set_property(TARGET ${name} PROPERTY LYR_HEADER_DIR ${header_dir})
  set_property(TARGET ${name} PROPERTY LYR_HEADER_EXCLUDE ${arg_EXCLUDE})
  set_property(GLOBAL APPEND PROPERTY LYR_LIBRARIES ${name})
endfunction()

# Every library the project has built so far; tests and tools link them all.
function(lyr_all_libraries out)
  set(libs)
  foreach(t vcl lyrcore lyrdata sqlitedataset pgdataset)
    if(TARGET ${t})
      list(APPEND libs ${t})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

if(LYR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
