# cmake -DEXE=program.exe -DVERSION=1.2.0.0 [-DMANIFEST=ON] -P CheckWindowsResources.cmake
# Fails unless the program carries a version resource with the product, the company and the
# version (UTF-16 strings, as Windows stores them), and, with MANIFEST, a manifest asking for
# the common controls 6 and per-monitor DPI awareness.
# The strings of the version resource, each key followed by its value.
file(STRINGS "${EXE}" wide ENCODING UTF-16LE REGEX "^[ -~]+$")
string(REPLACE ";" "\n" wide "\n${wide}\n")
foreach(pair "ProductName\nColvane" "CompanyName\nColvane developers" "ProductVersion\n${VERSION}"
             "FileVersion\n${VERSION}")
  string(FIND "${wide}" "\n${pair}\n" found)
  if(found EQUAL -1)
    string(REPLACE "\n" " " shown "${pair}")
    message(FATAL_ERROR "${EXE}: no ${shown} in its version resource")
  endif()
endforeach()
if(MANIFEST)
  file(STRINGS "${EXE}" manifest REGEX "Microsoft\\.Windows\\.Common-Controls|PerMonitorV2")
  string(FIND "${manifest}" "Microsoft.Windows.Common-Controls" controls)
  string(FIND "${manifest}" "PerMonitorV2" aware)
  if(controls EQUAL -1 OR aware EQUAL -1)
    message(FATAL_ERROR "${EXE}: no manifest asking for the common controls 6 and per-monitor DPI awareness")
  endif()
endif()
message(STATUS "${EXE}: version ${VERSION}, product and company")
