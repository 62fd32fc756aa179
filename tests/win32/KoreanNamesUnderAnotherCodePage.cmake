# cmake -DWINE_RUN=... -DPREFIX=... -DGEN=... -DDEFINITION=... -DWORK=... -P KoreanNamesUnderAnotherCodePage.cmake
# colvane-gen.exe 설정.csv 설정 under Wine with a Linux locale whose ANSI code page (1252) has no
# Korean: the names arrive through the wide command line and the files open through the wide
# calls, and the class name still goes into the code in CP949.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(name "설정")
file(COPY_FILE "${DEFINITION}" "${WORK}/${name}.csv")
execute_process(COMMAND ${CMAKE_COMMAND} -E env COLVANE_WINE_LANG=C.UTF-8 SOURCE_DATE_EPOCH=1237112430
                        ${WINE_RUN} ${PREFIX} ${GEN} ${name}.csv ${name}
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "colvane-gen.exe failed (${status}): ${out}${err}")
endif()
foreach(extension h cpp ini)
  if(NOT EXISTS "${WORK}/${name}.${extension}")
    message(FATAL_ERROR "${name}.${extension} was not written")
  endif()
endforeach()
file(READ "${WORK}/${name}.h" header HEX)
# "class T설정" with 설정 in CP949 (BC B3 C1 A4).
if(NOT header MATCHES "636c6173732054bcb3c1a4")
  message(FATAL_ERROR "${name}.h does not declare the class T설정 in CP949")
endif()
