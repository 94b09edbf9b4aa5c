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
if(LYR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lyr_library(NAME DIR [DEPS ...]): a shared library from every .cpp below DIR.
function(lyr_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()  # a layer not built yet
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${LYR_WARNINGS} ${LYR_CONVERSION_WARNINGS})
  target_link_options(${name} PRIVATE ${LYR_LIBRARY_LINK_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARGN})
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
