# The Windows installer: colvane.exe and colvane-gen.exe under Program Files\Colvane\bin, the
# MSBuild targets in msbuild\ beside it (the zip's layout too), a Start-menu shortcut, an
# uninstaller registered with Windows and an optional PATH entry, made by CPack's NSIS generator
# with Debian's makensis. Its own CPack configuration and component, so the zip of
# WindowsPackage.cmake stays as it is.
#   cmake --build --preset windows --target installer   (build/windows/colvane-*-setup.exe)
# Silent: colvane-1.2.0.0-windows-x86_64-setup.exe /S [/D=C:\Some\Folder], uninstall with /S.
install(TARGETS colvane RUNTIME DESTINATION bin COMPONENT installer EXCLUDE_FROM_ALL)
install(TARGETS colvane-gen EXPORT ColvaneInstallerTargets RUNTIME DESTINATION bin COMPONENT installer EXCLUDE_FROM_ALL)
install(FILES ${COLVANE_MSBUILD_FILES} DESTINATION msbuild COMPONENT installer EXCLUDE_FROM_ALL)
# The same CMake integration as the zip's.
colvane_windows_cmake_package(ColvaneInstallerTargets COMPONENT installer EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT installer
        EXCLUDE_FROM_ALL)

find_program(COLVANE_MAKENSIS makensis)
set(COLVANE_INSTALLER_CONFIG ${PROJECT_BINARY_DIR}/CPackInstallerConfig.cmake)
set(COLVANE_INSTALLER_NAME colvane-${PROJECT_VERSION}-windows-x86_64-setup)
file(CONFIGURE OUTPUT ${COLVANE_INSTALLER_CONFIG} @ONLY CONTENT [=[
set(CPACK_GENERATOR NSIS)
set(CPACK_INSTALL_CMAKE_PROJECTS "@PROJECT_BINARY_DIR@;Colvane;installer;/")
set(CPACK_CMAKE_GENERATOR "@CMAKE_GENERATOR@")
set(CPACK_BUILD_CONFIG "@CMAKE_BUILD_TYPE@")
set(CPACK_PACKAGE_NAME Colvane)
set(CPACK_PACKAGE_VENDOR Colvane)
set(CPACK_PACKAGE_VERSION @PROJECT_VERSION@)
set(CPACK_PACKAGE_VERSION_MAJOR @PROJECT_VERSION_MAJOR@)
set(CPACK_PACKAGE_VERSION_MINOR @PROJECT_VERSION_MINOR@)
set(CPACK_PACKAGE_VERSION_PATCH @PROJECT_VERSION_PATCH@)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "C++ INI classes and INI files from a CSV definition")
set(CPACK_PACKAGE_DESCRIPTION "Colvane: the window and colvane-gen, which write a C++ INI class and the INI file from a CSV definition.")
set(CPACK_PACKAGE_FILE_NAME @COLVANE_INSTALLER_NAME@)
set(CPACK_PACKAGE_DIRECTORY "@PROJECT_BINARY_DIR@")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Colvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Colvane)
set(CPACK_PACKAGE_EXECUTABLES colvane Colvane)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
# Our copy of CMake's NSIS template: the pages in one language, English or Korean as the
# system's, NoModify and NoRepair as DWORD, PATH left as it was, a version resource.
set(CPACK_MODULE_PATH "@PROJECT_SOURCE_DIR@/cmake/nsis")
set(COLVANE_PRODUCT "@COLVANE_PRODUCT@")
set(COLVANE_COMPANY "@COLVANE_COMPANY@")
set(COLVANE_COPYRIGHT "@COLVANE_COPYRIGHT@")
# The options page's "Create Colvane Desktop Icon" makes the icon (and the uninstaller takes it).
set(CPACK_CREATE_DESKTOP_LINKS colvane)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_PACKAGE_NAME Colvane)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_DISPLAY_NAME "Colvane @PROJECT_VERSION@")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\colvane.exe")
set(CPACK_NSIS_MUI_ICON "@PROJECT_BINARY_DIR@/ui/icons/colvane.ico")
set(CPACK_NSIS_MUI_UNIICON "@PROJECT_BINARY_DIR@/ui/icons/colvane.ico")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The PATH page offers the bin folder to all users or to this one; a silent install leaves PATH alone.
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_RESOURCE_FILE_LICENSE "@PROJECT_SOURCE_DIR@/LICENSE")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer keeps its folder under Software\Colvane\Colvane; the uninstaller takes the
# emptied Software\Colvane with it (the window's own choices live under HKCU, and stay).
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX \"Software\\Colvane\\Colvane\"\n  DeleteRegKey /ifempty SHCTX \"Software\\Colvane\"")
# Debian's default stub is 32-bit; the 64-bit Unicode one ships with the package too.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLE "@COLVANE_MAKENSIS@")
set(CPACK_STRIP_FILES ON)
]=])
add_custom_target(installer
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${COLVANE_INSTALLER_CONFIG}
  DEPENDS colvane colvane-gen
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Making ${COLVANE_INSTALLER_NAME}.exe"
  VERBATIM)

if(COLVANE_BUILD_TESTS)
  # Makes the installer, then installs, runs and uninstalls it silently under Wine.
  add_test(NAME WindowsInstaller.InstallsRunsAndUninstallsSilentlyLeavingNothing
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/installer/install-silently.sh ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh
                   ${PROJECT_BINARY_DIR}/wineprefix-installer ${CMAKE_CPACK_COMMAND} ${COLVANE_INSTALLER_CONFIG}
                   ${PROJECT_BINARY_DIR}/${COLVANE_INSTALLER_NAME}.exe ${PROJECT_VERSION})
  # A prefix and a display of its own (see tests/xvfb-display.sh): no other test shares them.
  set_tests_properties(WindowsInstaller.InstallsRunsAndUninstallsSilentlyLeavingNothing PROPERTIES
                       TIMEOUT 280 RESOURCE_LOCK wineprefix-installer)
endif()
