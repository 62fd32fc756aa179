# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64), tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(COLVANE_MINGW_PREFIX x86_64-w64-mingw32)
# The posix-thread flavour: its libstdc++ has std::thread and std::mutex, which the tests use.
find_program(CMAKE_C_COMPILER NAMES ${COLVANE_MINGW_PREFIX}-gcc-posix ${COLVANE_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${COLVANE_MINGW_PREFIX}-g++-posix ${COLVANE_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${COLVANE_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${COLVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static: the exe then needs no mingw DLL (libstdc++, libgcc, winpthread) beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Wine runs the tests, in a prefix inside the build tree (nothing goes to the home folder).
find_program(COLVANE_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
