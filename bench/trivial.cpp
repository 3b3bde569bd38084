// The baseline of the start-up benchmark: a C++ program that does next to
// nothing but, like zor, uses the standard library, so that it loads the same
// shared libraries and the difference is zor's own start-up work.
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    const std::string name = argc > 0 ? argv[0] : "";
    // Never true; keeps the string and the library call from being dropped.
    if (name.size() == 1) return static_cast<int>(::write(STDOUT_FILENO, name.data(), name.size()));
    return 0;
}
