// The generated CSettings is MFC code and is built on Windows; here the program only shows
// that the build generated it before linking.
#include <cstdio>

int main() {
    std::puts("settings_demo: CSettings generated from Settings.csv");
    return 0;
}
