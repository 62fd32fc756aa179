# cmake -DOBJDUMP=... -DEXE=... -P CheckNoMingwDlls.cmake: fails when the exe imports a DLL that
# only mingw-w64 ships (libstdc++, libgcc, winpthread), which a Windows machine does not have.
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
foreach(import IN LISTS imports)
  string(TOLOWER "${import}" name)
  if(name MATCHES "libstdc|libgcc|winpthread|libwinpthread|mingw")
    message(FATAL_ERROR "${EXE} needs ${import}; link it with -static")
  endif()
endforeach()
message(STATUS "${EXE} imports only: ${imports}")
