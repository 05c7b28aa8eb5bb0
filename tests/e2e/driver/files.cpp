// Files: reading and writing them whole, the lines of a text file, and the
// steps that check files, hold them open and set their attributes.
#include "tvdrive.h"

#include <iterator>
#include <map>

namespace tvdrive {

// The folder InputPath puts before relative paths. It is joined with a backslash, so it needs none
// at its end.
std::string g_scriptDir;

std::string InputPath(const std::string& p)
{
    // A path with a drive letter ("C:\a.txt") or starting with two backslashes (a network share)
    // is used as it is. One with a single leading backslash still goes under the script's folder.
    if (p.size() >= 2 && (p[1] == ':' || (p[0] == '\\' && p[1] == '\\')))
        return p;
    return g_scriptDir + "\\" + p;
}

bool ReadFileBytes(const std::string& path, std::string& out)
{
    // Sharing both reading and writing lets a file be read while the program still has it open for
    // writing. When the open fails, out is left as it was.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    out.clear();
    char buf[65536];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, which is what ends the loop.
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0)
        out.append(buf, got);
    CloseHandle(h);
    return true;
}

bool WriteFileBytes(const std::string& path, const std::string& data)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    // Empty data needs no write: CREATE_ALWAYS has already emptied the file, and put stays 0,
    // which equals the size checked below.
    BOOL ok =
        data.empty() || WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &put, nullptr);
    CloseHandle(h);
    return ok && put == data.size();
}

// Lines of a text file: LF or CR LF ends a line; a last line without an end
// counts too.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::string data;
    if (!ReadFileBytes(path, data))
        Fail("cannot read " + path);
    std::vector<std::string> lines;
    size_t at = 0;
    // For "a\r\nb" the first line break is at 2: "a\r" loses its "\r", and at becomes 3. No break
    // follows, so "b" runs to the end and at becomes 5, past the size of 4. A final line break
    // adds no empty line, but an empty line in between is kept.
    while (at < data.size()) {
        size_t nl = data.find('\n', at);
        size_t end = nl == std::string::npos ? data.size() : nl;
        std::string line = data.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

namespace {

// The files hold-file keeps open, by the path it was given.
std::map<std::string, HANDLE> g_held;

const Step kSteps[] = {
    {"expect-file", 2, 2,
     [](const Args& a) {
         std::string got, want;
         if (!ReadFileBytes(a[0], got))
             Fail(Printf("cannot read %s (error %lu)", a[0].c_str(), GetLastError()));
         if (!ReadFileBytes(InputPath(a[1]), want))
             Fail("cannot read " + a[1]);
         if (got == want)
             return;
         // Stops at the first differing byte, or at the shorter length when one file begins with
         // the other. For "abc" against "abcd" at is 3, and the message shows an empty rest
         // against "d".
         size_t at = 0;
         while (at < got.size() && at < want.size() && got[at] == want[at])
             ++at;
         Fail(Printf("%s (%u bytes) differs from %s (%u bytes) from byte %u on: %s, expected %s",
                     a[0].c_str(), static_cast<unsigned>(got.size()), a[1].c_str(),
                     static_cast<unsigned>(want.size()), static_cast<unsigned>(at),
                     Quote(got.substr(at, 40)).c_str(), Quote(want.substr(at, 40)).c_str()));
     },
     "PATH FILE: the file PATH (Windows path, or relative to the output folder) holds exactly the "
     "bytes of FILE "
     "(relative to the script)"},
    {"expect-no-file", 1, 1,
     [](const Args& a) {
         if (GetFileAttributesA(a[0].c_str()) != INVALID_FILE_ATTRIBUTES)
             Fail(a[0] + " exists");
     },
     "PATH: no file or folder PATH"},
    {"delete-file", 1, 1,
     [](const Args& a) {
         if (!DeleteFileA(a[0].c_str()))
             Fail(Printf("cannot delete %s (error %lu)", a[0].c_str(), GetLastError()));
     },
     "PATH: delete the file PATH"},
    {"hold-file", 1, 1,
     [](const Args& a) {
         // With no sharing, other attempts to open the file for reading or writing fail until it
         // is closed, ReadFileBytes included. Holding the same file twice therefore fails here,
         // and the handle already in g_held is not overwritten.
         HANDLE h = CreateFileA(a[0].c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
         if (h == INVALID_HANDLE_VALUE)
             Fail(Printf("cannot open %s (error %lu)", a[0].c_str(), GetLastError()));
         g_held[a[0]] = h;
     },
     "PATH: open the file (created when missing) with no sharing and keep it open"},
    {"release-file", 1, 1,
     [](const Args& a) {
         // The key is the path as it was written, so release-file needs the same spelling as
         // hold-file. Asking with count first keeps the lookup below from adding an empty entry.
         if (!g_held.count(a[0]))
             Fail(a[0] + " is not held");
         CloseHandle(g_held[a[0]]);
         g_held.erase(a[0]);
     },
     "PATH: close a file that hold-file opened"},
    {"attrib", 2, 9,
     [](const Args& a) {
         // Starting from the present attributes leaves those not named as they are. The changes
         // apply in order, so "+r -r" ends with read-only cleared.
         DWORD at = GetFileAttributesA(a[0].c_str());
         if (at == INVALID_FILE_ATTRIBUTES)
             Fail("no such file " + a[0]);
         for (size_t i = 1; i < a.size(); ++i) {
             if (a[i].size() != 2 || (a[i][0] != '+' && a[i][0] != '-'))
                 Fail("attributes are +h, -s, +r, +a: " + a[i]);
             DWORD bit = a[i][1] == 'h'   ? FILE_ATTRIBUTE_HIDDEN
                         : a[i][1] == 's' ? FILE_ATTRIBUTE_SYSTEM
                         : a[i][1] == 'r' ? FILE_ATTRIBUTE_READONLY
                         : a[i][1] == 'a' ? FILE_ATTRIBUTE_ARCHIVE
                                          : 0;
             if (bit == 0)
                 Fail("unknown attribute " + a[i]);
             at = a[i][0] == '+' ? (at | bit) : (at & ~bit);
         }
         // Windows reports this bit for a folder, but it cannot be set this way, so it is taken
         // out before writing back.
         at &= ~FILE_ATTRIBUTE_DIRECTORY;
         // FILE_ATTRIBUTE_NORMAL is valid only alone and stands for no other attribute. A file
         // that was just read-only reaches 0 here after "-r" and is given it.
         if (!SetFileAttributesA(a[0].c_str(), at == 0 ? FILE_ATTRIBUTE_NORMAL : at))
             Fail(Printf("cannot set the attributes of %s (error %lu)", a[0].c_str(),
                         GetLastError()));
     },
     "PATH +h|-h|+s|-s|+r|-r...: set or clear hidden, system, read-only attributes"},
};

}  // namespace

// Files held open are closed: none stays held after the driver.
void ReleaseHeldFiles()
{
    for (auto& kv : g_held)
        CloseHandle(kv.second);
    // Forgetting the handles once they are closed makes a second call harmless, as it finds
    // nothing to close.
    g_held.clear();
}

Steps FileSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
