// Checks of the Win32 layer against the system itself: the ANSI text of wide
// names and the extended-length paths that reach folders past MAX_PATH.
// Prints one line per failed check and exits 1 when any failed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/AnsiText.h"
#include "win32/FileFind.h"

namespace {

int g_failures = 0;

std::string Printable(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        char hex[8];
        if (c < 32 || c >= 127)
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
        else
            std::snprintf(hex, sizeof hex, "%c", c);
        out += hex;
    }
    return out;
}

void Check(bool ok, const char* what, const std::string& detail = std::string())
{
    if (ok)
        return;
    ++g_failures;
    std::printf("FAILED: %s %s\n", what, detail.c_str());
}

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
        {"a snowman has no byte form", L"Snow\u2603", "Snow?"},
        {"a Cyrillic letter either", L"\u0416folder", "?folder"},
        {"a pair of surrogates is one character", L"x\xD83D\xDE00y", "x?y"},
        {"a lone surrogate is one character", L"z\xD800w\xDC00", "z?w?"},
        {"empty", L"", ""},
    };
    for (const Case& c : anyCodePage)
        Check(Ansi(c.text) == c.ansi, c.why, Printable(Ansi(c.text)));

    // The rig's Wine runs with code page 1252, as a Western Windows does.
    if (::GetACP() == 1252) {
        const Case westernEurope[] = {
            {"a-macron has no byte form: never its look-alike a", L"B\u0101ck", "B?ck"},
            {"letters the code page holds", L"CRACK_\u00C9\u00e9", "CRACK_\xC9\xE9"},
            {"quotes and the euro sign of 128 to 159", L"\u201c\u20ac\u201d", "\x93\x80\x94"},
            {"a mix, run by run", L"\u00C9\u2603a\u0101\u00e9", "\xC9?a?\xE9"},
        };
        for (const Case& c : westernEurope)
            Check(Ansi(c.text) == c.ansi, c.why, Printable(Ansi(c.text)));
    } else {
        std::printf("note: code page %u, the code page 1252 rows are left out\n", ::GetACP());
    }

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
    Check(all.size() == whole.size(), "one byte per character past MAX_PATH", std::to_string(all.size()));

    Check(tv::WidenAnsi("C:\\") == L"C:\\", "widen ASCII");
    Check(tv::WidenAnsi("") == L"", "widen nothing");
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
    ::CloseHandle(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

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

}  // namespace

int main()
{
    AnsiTextHasNoLookAlikes();
    ExtendedLengthPaths();
    ListerReachesPastMaxPath();
    std::printf("%s\n", g_failures == 0 ? "all checks held" : "some checks failed");
    return g_failures == 0 ? 0 : 1;
}
