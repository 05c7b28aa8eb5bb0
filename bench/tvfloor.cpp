// tvfloor: the floor walk (FloorWalk.h) in a process of its own and nothing
// else, so that its peak working set can be read from outside as the
// program's is. Started by tvbench (Programs.cpp):
//
//   tvfloor NAME FOLDER
//
// Sets the event NAME-ready and waits for NAME-go, walks FOLDER, then sets
// NAME-ready and waits for NAME-go again before it ends. Exits 0 once it has
// walked, 2 when it could not.
#include <windows.h>

#include <string>

#include "FloorWalk.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string name = argv[1];
    const tv::ObjectHandle ready(
        ::OpenEventA(EVENT_MODIFY_STATE, FALSE, (name + "-ready").c_str()));
    const tv::ObjectHandle go(::OpenEventA(SYNCHRONIZE, FALSE, (name + "-go").c_str()));
    auto handOver = [&] {
        return ::SetEvent(ready.Get()) &&
               ::WaitForSingleObject(go.Get(), INFINITE) == WAIT_OBJECT_0;
    };
    // As tvbench walks: the real system folder, on 64-bit Windows too.
    tv::FsRedirectionOff realSystemFolder;
    if (ready.Get() == nullptr || go.Get() == nullptr || !handOver())
        return 2;
    const uint64_t entries = bench::FloorWalk<bench::WideCalls>().Run(argv[2]);
    return handOver() && entries > 0 ? 0 : 2;
}
