# The version resource (product, company, version) and the manifest (common controls 6,
# per-monitor DPI awareness) of a Windows program: colvane_windows_resources(TARGET DESCRIPTION).
set(COLVANE_PRODUCT Colvane)
set(COLVANE_COMPANY "Colvane developers")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE COLVANE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

function(colvane_windows_resources target description)
  set(COLVANE_RC_NAME ${target})
  set(COLVANE_RC_DESCRIPTION "${description}")
  set(COLVANE_RC_FILE ${target}.exe)
  set(COLVANE_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/colvane.manifest.in ${COLVANE_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc @ONLY)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc PROPERTIES
    OBJECT_DEPENDS ${COLVANE_RC_MANIFEST})
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
endfunction()
