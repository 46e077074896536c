#include <cstdio>

// The program's window is not built yet: until it is, starting the program
// says so plainly instead of pretending to run.
int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::fprintf(stderr,
                 "Tessival: the libraries are built, but the main window is not available yet.\n"
                 "Run the tests to exercise what exists (see README.md).\n");
    return 1;
}
