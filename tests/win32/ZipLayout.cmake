# cmake -DCPACK=... -DCONFIG=CPackConfig.cmake -DWORK=... -DTOP=... -P ZipLayout.cmake
# Makes the zip and checks that it holds exactly what the README names, bin\ beside msbuild\ as
# the installer puts them, where Colvane.targets looks for the program first, and the CMake
# integration the installer ships too.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/extracted")
execute_process(COMMAND ${CPACK} --config ${CONFIG} -G ZIP -B ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}): ${out}${err}")
endif()
file(GLOB zips "${WORK}/*.zip")
list(LENGTH zips count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one zip in ${WORK}, found: ${zips}")
endif()
file(ARCHIVE_EXTRACT INPUT ${zips} DESTINATION "${WORK}/extracted")
file(GLOB_RECURSE files RELATIVE "${WORK}/extracted" "${WORK}/extracted/*")
list(SORT files)
# The CMake package's per-configuration file is named after the build type.
set(configured ${files})
list(FILTER configured INCLUDE REGEX "/lib/cmake/Colvane/ColvaneTargets-[a-z]+\\.cmake$")
list(LENGTH configured count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the zip holds ${count} ColvaneTargets-CONFIG.cmake: ${files}")
endif()
list(REMOVE_ITEM files ${configured})
set(expected ColvaneGenerate.cmake LICENSE README.md bin/colvane-gen.exe msbuild/Colvane.props msbuild/Colvane.targets
    msbuild/Colvane.xml lib/cmake/Colvane/ColvaneConfig.cmake lib/cmake/Colvane/ColvaneConfigVersion.cmake
    lib/cmake/Colvane/ColvaneGenerate.cmake lib/cmake/Colvane/ColvaneTargets.cmake)
list(TRANSFORM expected PREPEND "${TOP}/")
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the zip holds\n  ${files}\nnot\n  ${expected}")
endif()
message(STATUS "the zip holds ${files}")
