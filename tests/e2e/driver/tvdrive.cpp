// tvdrive: drives the program's window from a step script, the way a person
// would: starts it, presses its buttons, types keys, reads its list box,
// answers its message boxes, closes it, and checks files and the registry.
//
//   tvdrive [--exe PATH] [--cwd DIR] [--fresh] [--pause-on-failure FILE] SCRIPT
//
// --fresh removes HKCU\Software\tvs first. --pause-on-failure writes FILE
// when a step fails and waits up to 15 s for someone to delete it (taking a
// picture of the screen meanwhile) before it ends the programs it started.
//
// Exit code 0 when every step held; 1 with a message naming the failing step
// otherwise; 2 for a script that cannot be read or parsed. Programs it started
// and files it holds do not outlive it. The step language is listed by
// --help and in README.md beside the cases; each kind of step is in a file of
// its own, beside the code that runs it (tvdrive.h names them).
#include "tvdrive.h"

#include <cstdio>
#include <cstdlib>

using namespace tvdrive;

namespace {

// Programs started are ended and held files closed.
void EndAll()
{
    EndPrograms();
    ReleaseHeldFiles();
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: tvdrive [--exe PATH] [--cwd DIR] [--fresh] [--pause-on-failure FILE] "
                 "[--row NAME] SCRIPT\n"
                 "       tvdrive --help\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* env = std::getenv("TV_EXE");
    if (env != nullptr)
        g_exe = env;
    std::string script, pauseFile, rowName;
    bool fresh = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--exe" && i + 1 < argc) {
            g_exe = argv[++i];
        } else if (a == "--cwd" && i + 1 < argc) {
            g_cwd = argv[++i];
        } else if (a == "--pause-on-failure" && i + 1 < argc) {
            pauseFile = argv[++i];
        } else if (a == "--fresh") {
            fresh = true;
        } else if (a == "--row" && i + 1 < argc) {
            rowName = argv[++i];
        } else if (a == "--help") {
            for (const auto& s : AllSteps())
                std::printf("%-22s %s\n", s.name, s.help);
            return 0;
        } else if (script.empty() && a[0] != '-') {
            script = a;
        } else {
            return Usage();
        }
    }
    if (script.empty())
        return Usage();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    size_t slash = script.find_last_of("\\/");
    g_scriptDir = slash == std::string::npos ? "." : script.substr(0, slash);

    std::vector<Line> lines;
    if (!ReadScript(script, rowName, lines))
        return 2;

    int rc = 0;
    try {
        if (fresh)
            DeleteSettingsTree();
        for (const auto& l : lines) {
            std::printf("%4d  %s", l.no, l.text.c_str());
            DWORD t0 = GetTickCount();
            Args words;
            std::string err;
            if (!Split(l.text, words, err))
                Fail(err);
            words.erase(words.begin());
            try {
                l.step->run(words);
                std::printf("  [%lu ms]\n", static_cast<unsigned long>(GetTickCount() - t0));
            } catch (const Failure& f) {
                std::printf("  [failed after %lu ms]\n\nFAILED at %s:%d: %s\n  %s\n",
                            static_cast<unsigned long>(GetTickCount() - t0), script.c_str(), l.no,
                            l.text.c_str(), f.what.c_str());
                rc = 1;
                break;
            }
        }
    } catch (const Failure& f) {
        std::printf("\nFAILED: %s\n", f.what.c_str());
        rc = 1;
    }
    // The screen as the failing step left it can be taken from outside:
    // say so with a marker file and wait (a while) for it to be removed.
    if (rc == 1 && !pauseFile.empty() && WriteFileBytes(pauseFile, "failed\n")) {
        DWORD start = GetTickCount();
        while (GetFileAttributesA(pauseFile.c_str()) != INVALID_FILE_ATTRIBUTES &&
               GetTickCount() - start < 15000)
            Sleep(kPollMs);
    }
    EndAll();
    if (rc == 0)
        std::printf("all %u steps held\n", static_cast<unsigned>(lines.size()));
    return rc;
}
