# The CMake package on Windows, as on Linux: find_package(Colvane) gives Colvane::colvane-gen and
# colvane_generate(). The zip and the installer both ship it under lib/cmake/Colvane, each with
# an export of colvane-gen where that package puts it, and ColvaneGenerate.cmake at the top too.
#   colvane_windows_cmake_package(EXPORT_NAME [install() options: COMPONENT, EXCLUDE_FROM_ALL])
include(CMakePackageConfigHelpers)
set(COLVANE_WINDOWS_PACKAGE_DIR ${PROJECT_BINARY_DIR}/windows-cmake-package)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ColvaneConfig.cmake.in
  ${COLVANE_WINDOWS_PACKAGE_DIR}/ColvaneConfig.cmake INSTALL_DESTINATION lib/cmake/Colvane)
write_basic_package_version_file(${COLVANE_WINDOWS_PACKAGE_DIR}/ColvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)

function(colvane_windows_cmake_package export)
  install(EXPORT ${export} FILE ColvaneTargets.cmake NAMESPACE Colvane:: DESTINATION lib/cmake/Colvane ${ARGN})
  install(FILES ${COLVANE_WINDOWS_PACKAGE_DIR}/ColvaneConfig.cmake ${COLVANE_WINDOWS_PACKAGE_DIR}/ColvaneConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/ColvaneGenerate.cmake DESTINATION lib/cmake/Colvane ${ARGN})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/ColvaneGenerate.cmake DESTINATION . ${ARGN})
endfunction()
