#pragma once
// Resource ids of the Win32 window, shared by its code and its resource script: the icon and
// the five button pictures, made at build time from the PNGs the Qt form shows.
#define COLVANE_ICON_APP 1
#define COLVANE_ICON_FILE_LOAD 101
#define COLVANE_ICON_SAVE_AS 102
#define COLVANE_ICON_CPP_GEN 103
#define COLVANE_ICON_INI_GEN 104
#define COLVANE_ICON_EXIT 105
