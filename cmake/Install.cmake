# What `cmake --install` puts below the prefix: every library made by
# lyr_library (with its SONAME), its public headers, the lyr program, its
# sample, the CMake package (find_package(qevlyr)) and qevlyr.pc. A new
# library made by lyr_library needs nothing here.
#
# Headers: every .h below a library's folder installs under
# include/qevlyr/<folder>, keeping the layout, so an installed program writes
# the same includes as the code in this tree (#include <lyrdata/edit/QEVLYRDbEdit.h>
# with include/qevlyr on the include path, which the imported targets and
# qevlyr.pc give). A header in a folder named detail/ is private: it is not
# installed, and no installed header may include it.
include(CMakePackageConfigHelpers)

set(LYR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qevlyr)
get_property(lyr_libraries GLOBAL PROPERTY LYR_LIBRARIES)

function(lyr_install_headers dir excluded)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${dir}/*.h)
  file(RELATIVE_PATH rel_dir ${PROJECT_SOURCE_DIR} ${dir})
  foreach(sub ${excluded})
    list(FILTER headers EXCLUDE REGEX "^${rel_dir}/${sub}/")
  endforeach()
  foreach(header ${headers})
    if(header MATCHES "(^|/)detail/")
      continue()
    endif()
    get_filename_component(header_folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qevlyr/${header_folder}
            COMPONENT dev)
  endforeach()
endfunction()

set(pc_libs)
foreach(lib ${lyr_libraries})
  install(TARGETS ${lib} EXPORT qevlyrTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
  get_target_property(header_dir ${lib} LYR_HEADER_DIR)
  get_target_property(header_exclude ${lib} LYR_HEADER_EXCLUDE)
  lyr_install_headers(${PROJECT_SOURCE_DIR}/${header_dir} "${header_exclude}")
  get_target_property(output_name ${lib} OUTPUT_NAME)
  string(PREPEND pc_libs "-l${output_name} ")  # users before what they use
endforeach()

if(TARGET lyr)
  set_target_properties(lyr PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS lyr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/apps/sample/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/qevlyr/sample COMPONENT runtime)
endif()
# The design plug-in is loaded by path, not linked: it goes beside the
# libraries in a folder of its own.
if(TARGET lyrdesign)
  set_target_properties(lyrdesign PROPERTIES INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS lyrdesign LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/qevlyr COMPONENT runtime)
endif()

# The CMake package: qevlyr::<library> imported targets.
install(EXPORT qevlyrTargets NAMESPACE qevlyr:: DESTINATION ${LYR_PACKAGE_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/qevlyrConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/qevlyrConfig.cmake
                              INSTALL_DESTINATION ${LYR_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qevlyrConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qevlyrConfig.cmake
              ${PROJECT_BINARY_DIR}/qevlyrConfigVersion.cmake
        DESTINATION ${LYR_PACKAGE_DIR} COMPONENT dev)

# qevlyr.pc, relocatable: its prefix is found from its own folder, so any
# `cmake --install --prefix` gives a working file.
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(pc_prefix "\${pcfiledir}")
string(REPLACE "/" ";" pc_dir_parts ${pc_dir})
foreach(part ${pc_dir_parts})
  string(APPEND pc_prefix "/..")
endforeach()
string(STRIP "${pc_libs}" pc_libs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qevlyr.pc.in ${PROJECT_BINARY_DIR}/qevlyr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qevlyr.pc DESTINATION ${pc_dir} COMPONENT dev)
