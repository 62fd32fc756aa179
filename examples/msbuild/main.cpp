// Reads Settings.ini from the current folder through the generated CSettings and prints it.
#include "stdafx.h"

#include "Settings.h"

int main() {
    // A bare file name would send the profile functions to the Windows folder.
    char path[MAX_PATH];
    if (GetFullPathNameA("Settings.ini", MAX_PATH, path, nullptr) == 0) return 1;
    CSettings settings;
    if (!settings.ReadIni(path)) {
        std::printf("cannot read %s\n", path);
        return 1;
    }
    std::printf("Port %d, baud rates %d and %d, name %s\n", settings.m_nPort, settings.m_nBaud[0],
                settings.m_nBaud[1], static_cast<LPCSTR>(settings.m_sName));
    return 0;
}
