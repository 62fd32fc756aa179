# The Windows package: a zip with bin\colvane-gen.exe (linked statically, so no mingw DLL goes
# with it), msbuild\ beside bin\ as the installer has them, the CMake integration
# (ColvaneGenerate.cmake and the CMake package), the README and the licence.
# `cmake --build --preset windows --target package`.
set(COLVANE_MSBUILD_FILES ${PROJECT_SOURCE_DIR}/msbuild/Colvane.props ${PROJECT_SOURCE_DIR}/msbuild/Colvane.targets
    ${PROJECT_SOURCE_DIR}/msbuild/Colvane.xml)
include(${PROJECT_SOURCE_DIR}/cmake/WindowsCMakePackage.cmake)
install(TARGETS colvane-gen EXPORT ColvaneZipTargets RUNTIME DESTINATION bin)
install(FILES ${COLVANE_MSBUILD_FILES} DESTINATION msbuild)
colvane_windows_cmake_package(ColvaneZipTargets)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME colvane-gen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # the version the program prints
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(COLVANE_BUILD_TESTS)
  find_program(COLVANE_OBJDUMP NAMES ${CMAKE_CXX_COMPILER_TARGET}-objdump x86_64-w64-mingw32-objdump objdump)
  add_test(NAME WindowsPackage.ColvaneGenNeedsNoMingwDll
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${COLVANE_OBJDUMP} -DEXE=$<TARGET_FILE:colvane-gen>
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckNoMingwDlls.cmake)
  add_test(NAME WindowsPackage.ZipHoldsBinBesideMsbuild
           COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
                   -DWORK=${CMAKE_BINARY_DIR}/tests/zip-layout -DTOP=colvane-gen-${PROJECT_VERSION}-windows-x86_64
                   -P ${PROJECT_SOURCE_DIR}/tests/win32/ZipLayout.cmake)
  foreach(program colvane colvane-gen)
    add_test(NAME WindowsPackage.${program}HasItsVersionAndManifest
             COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${program}> -DVERSION=${PROJECT_VERSION} -DMANIFEST=ON
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsResources.cmake)
  endforeach()
  add_test(NAME WideNames.KoreanNamesWorkUnderACodePageWithoutKorean
           COMMAND ${CMAKE_COMMAND} -DWINE_RUN=${PROJECT_SOURCE_DIR}/cmake/wine-run.sh -DPREFIX=${CMAKE_BINARY_DIR}/wineprefix
                   -DGEN=$<TARGET_FILE:colvane-gen> -DDEFINITION=${PROJECT_SOURCE_DIR}/examples/Config.csv
                   -DWORK=${CMAKE_BINARY_DIR}/tests/wide-names
                   -P ${PROJECT_SOURCE_DIR}/tests/win32/KoreanNamesUnderAnotherCodePage.cmake)
endif()
