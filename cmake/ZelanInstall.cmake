# Installation: the framework's shared libraries, the component library, the
# public headers under include/zelan (consumers write the same include paths
# as the tree's own code: "framework/rtl/SysUtils.h"), the font aliases, zdate
# and the package, with an exported CMake package (find_package(Zelan)) and a
# Debian package through CPack. Nothing test- or bench-only is installed.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZELAN_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zelan)
set(ZELAN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zelan)

# Every library finds its siblings where it lies; programs look one level up.
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# The targets a consumer links, in link order, with the names the package
# gives them (Zelan::<name>).
set(zelan_export_targets)
function(zelan_export target name)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} INSTALL_RPATH "$ORIGIN")
    list(APPEND zelan_export_targets ${target})
    set(zelan_export_targets ${zelan_export_targets} PARENT_SCOPE)
  endif()
endfunction()

zelan_export(zelan_rtl Rtl)
zelan_export(zelan_classes Classes)
zelan_export(zelan_graphics Graphics)
zelan_export(zelan_ui Ui)
zelan_export(zelan_stdctrls StdCtrls)
zelan_export(zelan_data Data)
zelan_export(zelan_dbgrids DBGrids)
zelan_export(zelan_headless Headless)
zelan_export(zelan_qt Qt)
zelan_export(zelan_components Controls)

# The include folder travels with the lowest layer; every target links it.
target_include_directories(zelan_rtl PUBLIC
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
  $<INSTALL_INTERFACE:${ZELAN_INSTALL_INCLUDEDIR}>)

install(TARGETS ${zelan_export_targets} EXPORT ZelanTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT ZelanTargets NAMESPACE Zelan:: DESTINATION ${ZELAN_CMAKE_DIR})

# The package is loaded with dlopen by form designers, never linked.
if(TARGET zelan)
  set_target_properties(zelan PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS zelan LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
if(TARGET zdate)
  set_target_properties(zdate PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS zdate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET zelan_qt)
  # The Qt backend reads its font aliases from fonts/ beside its library.
  install(FILES ${CMAKE_SOURCE_DIR}/framework/backends/qt/fonts/zelan-fonts.conf
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/fonts)
endif()

foreach(dir framework core style controls)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} DESTINATION ${ZELAN_INSTALL_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/package/ZelanPackage.h DESTINATION ${ZELAN_INSTALL_INCLUDEDIR}/package)

# What the consumer's find_package must find again for the imported targets
# (SQLite and libpq are private to the data library).
set(ZELAN_CONFIG_NEEDS_QT 0)
if(TARGET zelan_qt)
  set(ZELAN_CONFIG_NEEDS_QT 1)
endif()
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZelanConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ZelanConfig.cmake INSTALL_DESTINATION ${ZELAN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ZelanConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ZelanConfig.cmake ${CMAKE_BINARY_DIR}/ZelanConfigVersion.cmake
        DESTINATION ${ZELAN_CMAKE_DIR})

# cpack -G DEB: one development package with the libraries, headers and tools.
set(CPACK_PACKAGE_NAME zelan-dev)
set(CPACK_PACKAGE_VENDOR "Zelan")
set(CPACK_PACKAGE_CONTACT "Zelan developers <dev@zelan.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Persian right-to-left data-entry controls for C++20 (development files)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# Run-time libraries (SQLite and libpq among them) found by dpkg-shlibdeps;
# the -dev packages are what a consumer's find_package needs to resolve the
# imported dependencies (ICU through pkg-config, Qt). No installed header
# includes SQLite's or libpq's, so their -dev packages are not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libicu-dev, pkg-config, qt6-base-dev, fontconfig, fonts-noto-core, fonts-dejavu-core")
include(CPack)
