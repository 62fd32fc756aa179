# Install rules and the Debian packages (cpack -G DEB): the command line alone in one package,
# which needs no Qt, the window with its desktop entry and icons in another. Packages for release
# come from the release preset (an optimised build); CPack strips the programs as it packs them.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(COLVANE_MAINTAINER "Colvane developers <maintainers@colvane.org>" CACHE STRING
  "The packages' maintainer, as Debian's Maintainer field takes it: a name and an address")

set(COLVANE_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Colvane")

install(TARGETS colvane-gen EXPORT ColvaneTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
# A stripped program keeps the compiler's notes (.comment, .note), which Debian strips too.
function(colvane_strip_notes program component)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
endif()" COMPONENT ${component})
endfunction()
colvane_strip_notes(colvane-gen cli)
install(EXPORT ColvaneTargets NAMESPACE Colvane:: DESTINATION ${COLVANE_PACKAGE_DIR} COMPONENT cli)
configure_package_config_file(cmake/ColvaneConfig.cmake.in ${PROJECT_BINARY_DIR}/ColvaneConfig.cmake
  INSTALL_DESTINATION ${COLVANE_PACKAGE_DIR})
# The package holds a program, not a library: a consumer of any architecture can run it.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ColvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/ColvaneConfig.cmake ${PROJECT_BINARY_DIR}/ColvaneConfigVersion.cmake
  cmake/ColvaneGenerate.cmake DESTINATION ${COLVANE_PACKAGE_DIR} COMPONENT cli)
# The MSBuild targets, for xbuild and MSBuild on Linux: beside no bin/ folder here, they find
# colvane-gen on the PATH.
set(COLVANE_MSBUILD_FILES ${PROJECT_SOURCE_DIR}/msbuild/Colvane.props ${PROJECT_SOURCE_DIR}/msbuild/Colvane.targets
    ${PROJECT_SOURCE_DIR}/msbuild/Colvane.xml)
install(FILES ${COLVANE_MSBUILD_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/colvane-gen/msbuild COMPONENT cli)

# Man pages are installed compressed, as Debian keeps them; -n leaves out the name and time,
# so that two builds give the same bytes.
set(COLVANE_VERSION ${PROJECT_VERSION})
set(COLVANE_MAN_PAGES colvane-gen)
if(COLVANE_BUILD_GUI)
  list(APPEND COLVANE_MAN_PAGES colvane)
endif()
set(COLVANE_MAN_ARCHIVES "")
foreach(page ${COLVANE_MAN_PAGES})
  # The page in the tree is a real page (man -l dist/PAGE.1); the build tree's copy carries the
  # project's version in its title line.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/dist/${page}.1)
  file(READ dist/${page}.1 COLVANE_PAGE)
  string(REGEX REPLACE "^(\\.TH [^\n]*\"Colvane )[^\"]*\"" "\\1${PROJECT_VERSION}\"" COLVANE_PAGE "${COLVANE_PAGE}")
  file(WRITE ${PROJECT_BINARY_DIR}/man/${page}.1.new "${COLVANE_PAGE}")
  configure_file(${PROJECT_BINARY_DIR}/man/${page}.1.new ${PROJECT_BINARY_DIR}/man/${page}.1 COPYONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.1.gz
    COMMAND gzip -9 -n -k -f ${PROJECT_BINARY_DIR}/man/${page}.1
    DEPENDS ${PROJECT_BINARY_DIR}/man/${page}.1 VERBATIM)
  list(APPEND COLVANE_MAN_ARCHIVES ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(colvane_man_pages ALL DEPENDS ${COLVANE_MAN_ARCHIVES})

# Debian's changelog.gz of a native package, and the lintian overrides, for each package.
configure_file(dist/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9 -n -k -f ${PROJECT_BINARY_DIR}/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/changelog VERBATIM)
add_custom_target(colvane_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
foreach(COLVANE_PACKAGE colvane-gen colvane)
  configure_file(dist/lintian-overrides.in ${PROJECT_BINARY_DIR}/lintian/${COLVANE_PACKAGE} @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/man/colvane-gen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)

# Each package's documentation folder is named after the package and holds its copyright file
# (Debian's machine-readable form, with the licence's terms from LICENSE: its title and
# copyright line are the file's own fields).
file(READ LICENSE COLVANE_LICENSE)
string(FIND "${COLVANE_LICENSE}" "Permission is hereby granted" COLVANE_TERMS_START)
string(SUBSTRING "${COLVANE_LICENSE}" ${COLVANE_TERMS_START} -1 COLVANE_LICENSE)
string(REGEX REPLACE "\n+$" "" COLVANE_LICENSE "${COLVANE_LICENSE}")
string(REGEX REPLACE "\n\n" "\n.\n" COLVANE_LICENSE_TEXT "${COLVANE_LICENSE}")
string(REPLACE "\n" "\n " COLVANE_LICENSE_TEXT " ${COLVANE_LICENSE_TEXT}")
configure_file(dist/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES README.md ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/colvane-gen COMPONENT cli)
install(FILES ${PROJECT_BINARY_DIR}/lintian/colvane-gen DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  COMPONENT cli)

if(COLVANE_BUILD_GUI)
  install(TARGETS colvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
  colvane_strip_notes(colvane window)
  install(FILES ${PROJECT_BINARY_DIR}/man/colvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT window)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/colvane COMPONENT window)
  install(FILES ${PROJECT_BINARY_DIR}/lintian/colvane DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    COMPONENT window)
  install(FILES dist/colvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
  install(FILES ui/images/colvane_48.png RENAME colvane.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps COMPONENT window)
  install(FILES dist/colvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT window)
endif()

set(CPACK_PACKAGE_NAME colvane)
set(CPACK_PACKAGE_VENDOR "Colvane")
set(CPACK_PACKAGE_CONTACT "${COLVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${COLVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "C++ INI classes and INI files from a CSV definition")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# dpkg-shlibdeps names the libraries each program links (libc, libstdc++, the Qt libraries).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENTS_ALL cli)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME colvane-gen)
# The extended descriptions, after the summary line CPack puts first.
set(CPACK_COMPONENT_CLI_DESCRIPTION "colvane-gen turns a CSV definition of an application's INI entries (a row for
each: section, key, type, array sizes, default and comment) into a C++ class
with ReadIni and SaveIni, for VCL TIniFile, the VCL profile functions or MFC,
and into the INI file, merged into an existing one without touching the rest.
It also checks definitions, validates INI files against them and infers a
first definition from an INI file. This package holds the command-line
generator and its CMake package; it needs no Qt.")
if(COLVANE_BUILD_GUI)
  list(APPEND CPACK_COMPONENTS_ALL window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME colvane)
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION "The Colvane window (Qt 6 Widgets) does what colvane-gen does, from a desktop:
load a CSV definition of an application's INI entries, choose where the files
go, pick VCL or MFC, the INI function style and the templates, and write the
C++ class with ReadIni and SaveIni and the INI file, every step shown in its
log. colvane-gen, the command-line generator, comes in a package of its own.")
  # The log lines are Korean: without a Korean font they render as boxes.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "fonts-nanum")
  set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "colvane-gen")
endif()
include(CPack)
