// Checks of the Win32 layer against the system itself: the ANSI text of wide
// names and the lead bytes in the code page it runs in, the
// extended-length paths that reach folders past MAX_PATH, what the hosts
// reader takes for a file, and, when it runs as a 32-bit program on 64-bit
// Windows, where the lister's redirection ends; and the registry store
// (registry_test.cpp). Prints one line per failed check and exits 1 when any
// failed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Checks.h"
#include "base/CodePageLeads.h"
#include "base/Lines.h"
#include "scan/HostsFile_win.h"
#include "support/VectorLines.h"
#include "win32/AnsiText.h"
#include "win32/FileFind.h"
#include "win32/FileIO.h"
#include "win32/SystemError.h"

namespace {

using wintests::Check;
using wintests::Printable;

std::string Ansi(const std::wstring& text)
{
    std::string out;
    tv::AppendAnsi(out, text.data(), text.size());
    return out;
}

void AnsiTextHasNoLookAlikes()
{
    struct Case {
        const char* why;
        std::wstring text;
        std::string ansi;
    };
    const Case anyCodePage[] = {
        {"ASCII stays", L"C:\\fx\\Back\\keygen.exe", "C:\\fx\\Back\\keygen.exe"},
        {"a lone surrogate is one character", L"z\xD800w\xDC00", "z?w?"},
        {"empty", L"", ""},
    };
    for (const Case& c : anyCodePage)
        Check(Ansi(c.text) == c.ansi, c.why, Printable(Ansi(c.text)));

    // What each code page holds; the rig runs in each (tests/e2e/locales).
    struct CodePage {
        UINT acp;
        std::vector<Case> cases;
    };
    const CodePage codePages[] = {
        {1252,
         {{"a-macron has no byte form: never its look-alike a", L"B\u0101ck", "B?ck"},
          {"letters the code page holds", L"CRACK_\u00C9\u00e9", "CRACK_\xC9\xE9"},
          {"quotes and the euro sign of 128 to 159", L"\u201c\u20ac\u201d", "\x93\x80\x94"},
          {"a mix, run by run", L"\u00C9\u2603a\u0101\u00e9", "\xC9?a?\xE9"},
          {"a snowman has no byte form", L"Snow\u2603", "Snow?"},
          {"a Cyrillic letter either", L"\u0416folder", "?folder"},
          {"a pair of surrogates is one character", L"x\xD83D\xDE00y", "x?y"}}},
        {932,
         {{"trail bytes \"@\" and \"\\\", and \"A\"", L"\u6A5F\u80FD\u30A2",
           "\x8B\x40\x94\x5C\x83\x41"},
          {"a pair of surrogates is one character", L"x\xD83D\xDE00y", "x?y"},
          {"a Hangul syllable has no byte form", L"\uAC02", "?"}}},
        {936, {{"a trail byte \"X\"", L"\u96FB\u8166", "\xEB\x8A\xC4\x58"}}},
        {949, {{"a trail byte \"A\"", L"\uAC02", "\x81\x41"}}},
        {950,
         {{"trail bytes \"U\" and \"\\\"", L"\u4E0B\u8F09\u6210\u529F",
           "\xA4\x55\xB8\xFC\xA6\xA8\xA5\x5C"}}},
        {CP_UTF8,
         {{"a character outside the basic plane is its four bytes", L"x\xD83D\xDE00y",
           "x\xF0\x9F\x98\x80y"},
          {"a snowman is its three", L"Snow\u2603", "Snow\xE2\x98\x83"},
          {"a lone surrogate is still one \"?\"", L"\xDE00\xD83D", "??"}}},
    };
    bool known = false;
    for (const CodePage& cp : codePages) {
        if (cp.acp != ::GetACP())
            continue;
        known = true;
        for (const Case& c : cp.cases)
            Check(Ansi(c.text) == c.ansi, c.why, Printable(Ansi(c.text)));
    }
    if (!known)
        std::printf("note: code page %u, its rows are left out\n", ::GetACP());

    // Piece by piece gives what whole gives; long text is converted whole.
    std::wstring whole, piece;
    std::string pieces;
    for (int i = 0; i < 60; ++i) {
        piece = L"\u00C9level" + std::to_wstring(i) + L"\u2603\\";
        whole += piece;
        tv::AppendAnsi(pieces, piece.data(), piece.size());
    }
    const std::string all = Ansi(whole);
    Check(whole.size() > 400 && all == pieces, "piece by piece", Printable(all.substr(0, 60)));
    if (::GetACP() == 1252)
        Check(all.size() == whole.size(), "one byte per character past MAX_PATH",
              std::to_string(all.size()));

    Check(tv::WidenAnsi("C:\\") == L"C:\\", "widen ASCII");
    Check(tv::WidenAnsi("") == L"", "widen nothing");
}

// The lead bytes of the code page the program runs in, as the system lists
// them: those the checker and the tests take for its code page
// (base/CodePageLeads.h); none for a single-byte code page and for UTF-8.
void LeadBytesOfTheCodePage()
{
    tv::LeadBytes ours;
    switch (::GetACP()) {
    case 932:
        ours = tv::Leads932();
        break;
    case 936:
    case 949:
    case 950:
        ours = tv::Leads81ToFe();
        break;
    }
    const tv::LeadBytes leads = tv::AnsiLeadBytes();
    std::string wrong;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        if (leads.IsLead(c) != ours.IsLead(c))
            wrong += " " + std::to_string(b);
    }
    Check(wrong.empty() && leads.Any() == ours.Any(), "lead bytes of the code page",
          std::to_string(::GetACP()) + ":" + wrong);
}

// A start of a line cut where a character of the code page ends: "a", then
// a character of two bytes in a double-byte code page (three in UTF-8, one
// in the others), then "b".
void CutsEndWhereCharactersEnd()
{
    const std::string text = Ansi(L"a\u4E00b");
    const size_t wide = text.size() - 2;  // the bytes of the middle character
    for (size_t most = 0; most <= text.size() + 1; ++most) {
        const size_t want = most == 0            ? 0
                            : most < 1 + wide    ? 1
                            : most < text.size() ? 1 + wide
                                                 : text.size();
        const size_t got = tv::AnsiCharsWithin(text.data(), text.size(), most);
        Check(
            got == want, "a cut where a character ends",
            std::to_string(most) + " bytes give " + std::to_string(got) + " of " + Printable(text));
    }
}

void ExtendedLengthPaths()
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"C:\\fx\\a b. \\", L"\\\\?\\C:\\fx\\a b. \\"},
        {L"\\\\?\\C:\\x\\", L"\\\\?\\C:\\x\\"},
        {L"\\\\server\\share\\", L"\\\\?\\UNC\\server\\share\\"},
        {L"relative\\", L"relative\\"},
    };
    for (const auto& c : cases)
        Check(tv::ExtendedLengthPath(c.first) == c.second, "extended-length path", Ansi(c.first));
}

// A folder about 600 characters deep, made and listed by the layer.
void ListerReachesPastMaxPath()
{
    wchar_t temp[MAX_PATH];
    const DWORD n = ::GetTempPathW(MAX_PATH, temp);
    Check(n > 0 && n < MAX_PATH, "temp path");
    std::wstring path = tv::ExtendedLengthPath(std::wstring(temp, n) + L"tvwintests");
    ::CreateDirectoryW(path.c_str(), nullptr);
    std::wstring deep = path;
    while (deep.size() < 600) {
        deep += L"\\level" + std::to_wstring(deep.size()) + L"-abcdefghijklmnopqrstuvwxyz";
        ::CreateDirectoryW(deep.c_str(), nullptr);
    }
    const std::wstring file = deep + L"\\keygen \u2603.exe";
    ::CloseHandle(
        ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    tv::FindLister lister;
    const std::wstring plainDeep = deep.substr(4) + L"\\";  // without "\\?\"
    auto found = lister.Open(plainDeep, L"*.*");
    Check(found != nullptr, "a folder past MAX_PATH opens", std::to_string(plainDeep.size()));
    bool keygen = false;
    tv::DirEntry entry;
    while (found && found->Next(entry))
        keygen = keygen || entry.name == L"keygen \u2603.exe";
    Check(keygen, "its file is listed by its real name");
    tv::FolderId a, b;
    Check(lister.Identify(plainDeep, a) && lister.Identify(deep + L"\\", b) && a == b,
          "a folder past MAX_PATH is identified");

    ::DeleteFileW(file.c_str());
    while (deep.size() > path.size()) {
        ::RemoveDirectoryW(deep.c_str());
        deep.resize(deep.rfind(L'\\'));
    }
    ::RemoveDirectoryW(path.c_str());
}

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    const DWORD n = ::GetTempPathW(MAX_PATH, temp);
    return n > 0 && n < MAX_PATH ? std::wstring(temp, n) : L"C:\\";
}

// A hosts file is read only when it opens as a file on a disk: a pipe or a
// device that passes for a file (a link to one, on Windows) could keep its
// reader waiting for ever.
void HostsReaderTakesDiskFilesOnly()
{
    const std::string hosts = Ansi(TempFolder()) + "tvwintests-hosts";
    const HANDLE out =
        ::CreateFileA(hosts.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const char line[] = "127.0.0.1 activate.adobe.com\r\n";
    ::WriteFile(out, line, sizeof line - 1, &written, nullptr);
    ::CloseHandle(out);
    testing_lines::VectorLines listed;
    scan::InspectHostsFile(hosts, tv::AnsiLeadBytes(), listed);
    Check(listed.Count() > 0 && tv::InFile(hosts).IsDiskFile(), "a hosts file on the disk is read");
    ::DeleteFileA(hosts.c_str());

    // No data ever comes through this pipe: reading it would wait for ever.
    const char pipe[] = "\\\\.\\pipe\\tvwintests-hosts";
    const HANDLE server = ::CreateNamedPipeA(pipe, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                             PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    Check(server != INVALID_HANDLE_VALUE, "a pipe to read");
    Check(!tv::InFile(pipe).IsDiskFile(), "a pipe is no file on a disk");
    // The NUL device, which passes for a file in any folder (under Wine at
    // least), gives no data, but it is no file on a disk either.
    Check(!tv::InFile("C:\\NUL").IsDiskFile(), "a device is no file on a disk");
    for (const char* path : {pipe, "C:\\NUL"}) {
        testing_lines::VectorLines none;
        scan::InspectHostsFile(path, tv::AnsiLeadBytes(), none);
        Check(none.Count() == 0, "no hosts lines from", path);
    }
    ::CloseHandle(server);
}

// Run as a 32-bit program on 64-bit Windows: the lister sees the real
// system folder in its own calls, and the thread sees the 32-bit one again
// as soon as each returns, also while an enumeration stays open.
void RedirectionEndsWithEachListerCall()
{
    BOOL wow64 = FALSE;
    if (!::IsWow64Process(::GetCurrentProcess(), &wow64) || !wow64) {
        std::printf(
            "note: not a 32-bit program on 64-bit Windows, the redirection checks are left out\n");
        return;
    }
    wchar_t system[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(system, MAX_PATH);
    Check(n > 0 && n < MAX_PATH, "system folder");
    const std::wstring folder = std::wstring(system, n) + L"\\";
    const wchar_t name[] = L"tvwintests-real-system-folder.tmp";
    const std::wstring file = folder + name;
    {
        tv::FsRedirectionOff realSystemFolder;
        ::CloseHandle(
            ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    Check(::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES,
          "the file in the real system folder is hidden from the 32-bit view");

    tv::FindLister lister;
    auto found = lister.Open(folder, name);
    Check(found != nullptr, "the lister finds the file in the real system folder");
    Check(::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES,
          "after the lister's call the 32-bit view is back");
    tv::DirEntry entry;
    Check(found && found->Next(entry) && entry.name == name, "the enumeration gives the file");
    Check(::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES,
          "while the enumeration is open the 32-bit view stays");
    found.reset();

    // The folder the path leads to as the thread sees it now.
    const auto identify = [&folder](tv::FolderId& id) {
        tv::FileHandle h(::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                       nullptr));
        return h.IsOpen() && tv::IdentifyOpenFolder(h.Get(), id);
    };
    tv::FolderId real, redirected, viaLister;
    {
        tv::FsRedirectionOff realSystemFolder;
        Check(identify(real), "identify the real system folder");
    }
    Check(identify(redirected) && !(redirected == real), "the 32-bit view is another folder");
    Check(lister.Identify(folder, viaLister) && viaLister == real,
          "the lister identifies the real folder");
    Check(::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES,
          "after identifying, the 32-bit view is back");

    tv::FsRedirectionOff realSystemFolder;
    ::DeleteFileW(file.c_str());
}

// What an error number reads as: the runtime's short texts for the file
// errors the hosts reader raises, else "I/O error N"; the system's own
// message, without its line end, for the rest.
void SystemErrorsReadAsText()
{
    const std::pair<unsigned long, const char*> inOut[] = {
        {5, "File access denied"},
        {2, "File not found"},
        {32, "I/O error 32"},  // sharing violation
        {1117, "I/O error 1117"},
    };
    for (const auto& c : inOut)
        Check(std::string(tv::InOutError(c.first).what()) == c.second, "input/output error text",
              tv::InOutError(c.first).what());
    const std::string system = tv::SystemError(ERROR_INVALID_WINDOW_HANDLE).what();
    Check(!system.empty() && static_cast<unsigned char>(system.back()) > ' ', "a system message",
          Printable(system));
}

}  // namespace

int main()
{
    std::printf("code page %u\n", ::GetACP());
    AnsiTextHasNoLookAlikes();
    LeadBytesOfTheCodePage();
    CutsEndWhereCharactersEnd();
    ExtendedLengthPaths();
    ListerReachesPastMaxPath();
    HostsReaderTakesDiskFilesOnly();
    RedirectionEndsWithEachListerCall();
    SystemErrorsReadAsText();
    wintests::RegistryStoreKeepsTheContract();
    std::printf("%s\n", wintests::failures == 0 ? "all checks held" : "some checks failed");
    return wintests::failures == 0 ? 0 : 1;
}
