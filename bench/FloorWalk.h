// The floor of the drive walk: the least any walk of the same folders can
// do. One FindFirstFileEx enumeration per folder, with the walk's flags,
// counting the entries and noting the folders to enter by the walk's own
// test (links that lead back up are passed over, as the walk passes over
// them). The wide floor enters folders as the program does, by wide name on
// the extended-length path; the ANSI floor is the walk the program made
// before, by ANSI name. Used by tvbench.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scan/Walk.h"
#include "win32/AnsiText.h"
#include "win32/FileFind.h"
#include "win32/Handles.h"

namespace bench {

struct WideCalls {
    using Char = wchar_t;
    using Data = WIN32_FIND_DATAW;
    static std::wstring Root(const std::string& root)
    {
        return tv::ExtendedLengthPath(tv::WidenAnsi(root));
    }
    static HANDLE First(const std::wstring& pattern, Data& d)
    {
        return ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &d, FindExSearchNameMatch,
                                  nullptr, FIND_FIRST_EX_LARGE_FETCH);
    }
    static BOOL Next(HANDLE h, Data& d) { return ::FindNextFileW(h, &d); }
    static HANDLE OpenFolder(const std::wstring& path)
    {
        return ::CreateFileW(path.c_str(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
};

struct AnsiCalls {
    using Char = char;
    using Data = WIN32_FIND_DATAA;
    static std::string Root(const std::string& root) { return root; }
    static HANDLE First(const std::string& pattern, Data& d)
    {
        return ::FindFirstFileExA(pattern.c_str(), FindExInfoBasic, &d, FindExSearchNameMatch,
                                  nullptr, FIND_FIRST_EX_LARGE_FETCH);
    }
    static BOOL Next(HANDLE h, Data& d) { return ::FindNextFileA(h, &d); }
    static HANDLE OpenFolder(const std::string& path)
    {
        return ::CreateFileA(path.c_str(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
};

template <class Calls>
class FloorWalk {
public:
    using Text = std::basic_string<typename Calls::Char>;
    uint64_t entries = 0;
    uint64_t folders = 0;

    // The entries of root and every folder the walk would enter below it.
    uint64_t Run(const std::string& root)
    {
        dir_ = scan::GetDirectoryName(Calls::Root(root));
        levels_.clear();
        Visit(0);
        return entries;
    }

private:
    struct Level {
        size_t size = 0;
        bool identified = false;
        bool known = false;
        tv::FolderId id;
    };

    void Visit(size_t depth)
    {
        if (levels_.size() <= depth)
            levels_.resize(depth + 1);
        levels_[depth].size = dir_.size();
        levels_[depth].identified = false;
        typename Calls::Data d;
        Text pattern = dir_;
        pattern += '*';
        pattern += '.';
        pattern += '*';
        const HANDLE h = Calls::First(pattern, d);
        if (h == INVALID_HANDLE_VALUE)
            return;
        ++folders;
        Text below;
        do {
            ++entries;
            const DWORD a = d.dwFileAttributes;
            if ((a & FILE_ATTRIBUTE_DIRECTORY) &&
                !(a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x8)) &&
                !scan::IsDotEntry(Text(d.cFileName)) && !LeadsUp(d.cFileName, a, depth))
                below.append(d.cFileName).push_back('\0');
        } while (Calls::Next(h, d));
        ::FindClose(h);
        for (size_t at = 0; at < below.size();) {
            const size_t end = below.find(typename Calls::Char('\0'), at);
            dir_.append(below, at, end - at).push_back('\\');
            Visit(depth + 1);
            dir_.resize(levels_[depth].size);
            at = end + 1;
        }
    }

    bool Identify(const Text& path, tv::FolderId& id)
    {
        tv::FileHandle h(Calls::OpenFolder(path));
        return h.IsOpen() && tv::IdentifyOpenFolder(h.Get(), id);
    }

    bool LeadsUp(const typename Calls::Char* name, DWORD attributes, size_t depth)
    {
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return false;
        tv::FolderId target;
        Text path = dir_ + name;
        path += '\\';
        if (!Identify(path, target))
            return false;
        for (size_t d = depth + 1; d-- > 0;) {
            Level& l = levels_[d];
            if (!l.identified) {
                l.identified = true;
                l.known = Identify(dir_.substr(0, l.size), l.id);
            }
            if (l.known && l.id == target)
                return true;
        }
        return false;
    }

    Text dir_;
    std::vector<Level> levels_;
};

}  // namespace bench
