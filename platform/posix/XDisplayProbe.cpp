#include "platform/XDisplayProbe.h"

#if (defined(__linux__) || defined(__unix__)) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace colvane {

bool XDisplayAnswers(const std::string& display) {
#if (defined(__linux__) || defined(__unix__)) && !defined(__APPLE__)
    // Loaded at run time, so the program links no X library of its own.
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (xcb == nullptr) return true;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        // xcb_connect never returns null; a failed connection is an error object to free.
        void* connection = connect(display.c_str(), nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return answers;
#else
    (void)display;
    return true;
#endif
}

}  // namespace colvane
