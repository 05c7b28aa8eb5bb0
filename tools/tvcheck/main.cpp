// tvcheck: checks saved lists; see Run.h.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "tvcheck/Run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "win32/DllSearch.h"
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    tv::LoadDllsFromSystemFolderOnly();
    // Plain LF line ends, so both builds print the very same bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return tvcheck::Run(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // Each file is checked within its own catch; this is for the rest.
        std::cerr << "tvcheck: out of memory\n";
        return tvcheck::kExitUnusable;
    }
}
