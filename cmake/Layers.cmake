# The core's folders, each a static library that links only the folders below it. The layer
# check (cmake/CheckLayers.cmake) runs with every build and fails it when a file includes a
# folder its own folder may not use, so the layers hold by the build, not by habit.
#
#   platform → inisyntax, text → definition → codegen, inifile → schema → cli, ui → app
set(COLVANE_LAYERS
  "platform:"
  "inisyntax:platform"
  "text:platform"
  "definition:inisyntax,platform"
  "codegen:definition,inisyntax,platform"
  "inifile:definition,inisyntax,text,platform"
  "schema:codegen,inifile,definition,inisyntax,text,platform"
  "cli:schema,codegen,inifile,definition,inisyntax,text,platform"
  "ui:schema,codegen,inifile,definition,inisyntax,text,platform"
  "app:ui,schema,codegen,inifile,definition,inisyntax,text,platform")

# colvane_library(FOLDER [USES FOLDER...]): the library colvane_FOLDER from FOLDER/*.cpp.
function(colvane_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;EXTRA_SOURCES")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(colvane_${folder} STATIC ${sources} ${arg_EXTRA_SOURCES})
  target_include_directories(colvane_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(colvane_${folder} PRIVATE colvane_warnings)
  foreach(used IN LISTS arg_USES)
    target_link_libraries(colvane_${folder} PUBLIC colvane_${used})
  endforeach()
  add_dependencies(colvane_${folder} colvane_layer_check)
endfunction()

file(GLOB_RECURSE COLVANE_LAYERED_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/inisyntax/*.cpp ${PROJECT_SOURCE_DIR}/inisyntax/*.h
  ${PROJECT_SOURCE_DIR}/text/*.cpp ${PROJECT_SOURCE_DIR}/text/*.h
  ${PROJECT_SOURCE_DIR}/definition/*.cpp ${PROJECT_SOURCE_DIR}/definition/*.h
  ${PROJECT_SOURCE_DIR}/codegen/*.cpp ${PROJECT_SOURCE_DIR}/codegen/*.h
  ${PROJECT_SOURCE_DIR}/inifile/*.cpp ${PROJECT_SOURCE_DIR}/inifile/*.h
  ${PROJECT_SOURCE_DIR}/schema/*.cpp ${PROJECT_SOURCE_DIR}/schema/*.h
  ${PROJECT_SOURCE_DIR}/cli/*.cpp ${PROJECT_SOURCE_DIR}/cli/*.h
  ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
set(COLVANE_LAYER_STAMP ${PROJECT_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${COLVANE_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} "-DLAYERS=${COLVANE_LAYERS}"
          -DSTAMP=${COLVANE_LAYER_STAMP} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
  DEPENDS ${COLVANE_LAYERED_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
          ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
  COMMENT "Checking that every folder includes only the folders below it" VERBATIM)
add_custom_target(colvane_layer_check DEPENDS ${COLVANE_LAYER_STAMP})
