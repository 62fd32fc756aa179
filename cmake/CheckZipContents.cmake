# cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DWORK=dir -P CheckZipContents.cmake
# Makes the zip and fails unless it holds colvane-gen.exe and the CMake integration the
# installer ships too: ColvaneGenerate.cmake and the CMake package under lib/cmake/Colvane.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${WORK}" RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${made}")
endif()
file(GLOB zip "${WORK}/*.zip")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${zip}" OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
foreach(file colvane-gen.exe ColvaneGenerate.cmake README.md LICENSE lib/cmake/Colvane/ColvaneConfig.cmake
             lib/cmake/Colvane/ColvaneConfigVersion.cmake lib/cmake/Colvane/ColvaneTargets.cmake
             lib/cmake/Colvane/ColvaneGenerate.cmake)
  string(FIND "${listing}" "/${file}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the zip lacks ${file}:\n${listing}")
  endif()
endforeach()
