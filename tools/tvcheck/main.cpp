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

#include "tvcheck/Names.h"
#include "win32/DllSearch.h"
#endif

namespace {

int Main(const std::vector<std::string>& args)
{
    try {
        return tvcheck::Run(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // Each file is checked within its own catch; this is for the rest.
        std::cerr << "tvcheck: out of memory\n";
        return tvcheck::kExitUnusable;
    }
}

}  // namespace

#ifdef _WIN32
// The arguments as the system has them, UTF-16, so that a name the ANSI code
// page cannot hold reaches the checker whole.
int wmain(int argc, wchar_t** argv)
{
    tv::LoadDllsFromSystemFolderOnly();
    // Plain LF line ends, so both builds print the very same bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        args.push_back(tvcheck::Utf8FromUtf16(std::u16string(arg.begin(), arg.end())));
    }
    return Main(args);
}
#else
int main(int argc, char** argv) { return Main(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
