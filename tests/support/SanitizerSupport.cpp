// Linked into every test program of a sanitized build (MERVO_SANITIZE).

#include <cstdlib>
#include <string>

// The leak check runs when the test program ends, after the application object is gone. By then
// the X connection is closed and the GL vendor library has unloaded its driver (swrast_dri.so
// under Xvfb); blocks the driver keeps in its own globals then look leaked, and their stacks name
// no module a suppression could match. Libraries that stay loaded until the end are scanned like
// any other: a test program never unloads one. Our code never unloads libraries itself.
extern "C" int dlclose(void *)
{
    return 0;
}

namespace {

// A test judges the programs it starts (itself in a child role, mervo_mkdb, the simulator) by their
// output and exit code; several of them end by exit() with Qt's objects still alive, which the leak
// check would report and turn into a failing exit code. The leak check belongs to the test program
// that ctest starts: the sanitizer has read its options by the time this runs, so changing
// ASAN_OPTIONS here reaches only the children. Memory errors and undefined behaviour still end a
// child with a report on its error output and a failing exit code.
struct ChildrenWithoutLeakCheck
{
    ChildrenWithoutLeakCheck()
    {
        const char *current = std::getenv("ASAN_OPTIONS");
        std::string options = current ? current : "";
        if (!options.empty())
            options += ':';
        // The last occurrence of a flag wins.
        options += "detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
};

const ChildrenWithoutLeakCheck childrenWithoutLeakCheck;

} // namespace
