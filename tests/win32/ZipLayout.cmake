# cmake -DCPACK=... -DCONFIG=CPackConfig.cmake -DWORK=... -DTOP=... -P ZipLayout.cmake
# Makes the zip and checks that it holds exactly what the README names, bin\ beside msbuild\ as
# the installer puts them, where Colvane.targets looks for the program first.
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
set(expected ColvaneGenerate.cmake LICENSE README.md bin/colvane-gen.exe msbuild/Colvane.props msbuild/Colvane.targets
    msbuild/Colvane.xml)
list(TRANSFORM expected PREPEND "${TOP}/")
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the zip holds\n  ${files}\nnot\n  ${expected}")
endif()
message(STATUS "the zip holds ${files}")
