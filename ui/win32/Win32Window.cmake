# colvane.exe, the Win32 window: the form controller under a native view, linked statically
# against Windows's own libraries only. The button pictures and the icon are the PNGs the Qt
# form shows, turned into icons (icotool, from icoutils) as the build runs.
enable_language(RC)
find_program(COLVANE_ICOTOOL icotool REQUIRED)
set(COLVANE_WIN32_ICONS ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(COLVANE_ICON_FILES)
foreach(picture colvane file_load save_as cpp_gen ini_gen exit)
  set(sources ${PROJECT_SOURCE_DIR}/ui/images/${picture}.png)
  if(picture STREQUAL "colvane")
    list(APPEND sources ${PROJECT_SOURCE_DIR}/ui/images/colvane_48.png)
  endif()
  add_custom_command(OUTPUT ${COLVANE_WIN32_ICONS}/${picture}.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COLVANE_WIN32_ICONS}
    COMMAND ${COLVANE_ICOTOOL} -c -o ${COLVANE_WIN32_ICONS}/${picture}.ico ${sources}
    DEPENDS ${sources} VERBATIM)
  list(APPEND COLVANE_ICON_FILES ${COLVANE_WIN32_ICONS}/${picture}.ico)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/colvane.rc.in ${CMAKE_CURRENT_BINARY_DIR}/colvane.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/colvane.rc PROPERTIES OBJECT_DEPENDS "${COLVANE_ICON_FILES}")

# The view in a library of its own: the program links it, and so do the tests that build the
# real window at a given DPI.
file(GLOB COLVANE_WIN32_VIEW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(colvane_win32_view STATIC ${COLVANE_WIN32_VIEW_SOURCES})
target_include_directories(colvane_win32_view PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(colvane_win32_view PUBLIC colvane_form comctl32 comdlg32 gdi32 user32 shell32 advapi32
  PRIVATE colvane_warnings)
add_executable(colvane WIN32 ${PROJECT_SOURCE_DIR}/app/win32/main.cpp ${CMAKE_CURRENT_BINARY_DIR}/colvane.rc)
target_link_libraries(colvane PRIVATE colvane_win32_view colvane_warnings)
target_link_options(colvane PRIVATE -municode)
colvane_windows_resources(colvane "Colvane, the INI class generator's window")
set_target_properties(colvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
