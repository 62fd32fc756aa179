#include <cstdio>

int main() {
    std::puts("colvane-gen: not yet");
    return 0;
}
