// The floor of the drive walk: the least any walk of the same folders can
// do, with the calls the program's walk makes (win32/FileFind.cpp) at their
// cheapest. One FindFirstFileEx enumeration per folder, with the walk's
// pattern, info level and flags, closed before the walk goes deeper;
// counting the entries and entering the folders the walk enters, by its own
// test: a link identified only to pass over those that lead back up and to
// enter each target once, as the walk does. No name is converted, tested or
// listed, and the buffers are kept from folder to folder. The wide floor
// enters folders as the program does, by wide name on the extended-length
// path; the ANSI floor by ANSI name, as the walk did before. Used by tvbench
// and tvfloor.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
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
    using Char = typename Calls::Char;
    using Text = std::basic_string<Char>;

    // The entries of root and every folder the walk would enter below it.
    uint64_t Run(const std::string& root)
    {
        entries_ = 0;
        linkTargets_.clear();
        dir_ = scan::GetDirectoryName(Calls::Root(root));
        Visit(0);
        return entries_;
    }

private:
    struct Link {
        size_t at;  // of its name in Level::below
        tv::FolderId target;
    };

    struct Level {
        size_t size = 0;
        Text below;               // the folders to enter, each ended by a NUL
        std::vector<Link> links;  // those of them that are links with a known target
        bool identified = false;
        bool known = false;
        tv::FolderId id;
    };

    // levels_ may grow while a level is in use: it is reached by index.
    void Visit(size_t depth)
    {
        if (levels_.size() <= depth)
            levels_.resize(depth + 1);
        const size_t size = dir_.size();
        levels_[depth].size = size;
        levels_[depth].identified = false;
        levels_[depth].below.clear();
        levels_[depth].links.clear();
        typename Calls::Data d;
        dir_ += Char('*');
        dir_ += Char('.');
        dir_ += Char('*');
        const HANDLE h = Calls::First(dir_, d);
        dir_.resize(size);
        if (h == INVALID_HANDLE_VALUE)
            return;
        do {
            ++entries_;
            const DWORD a = d.dwFileAttributes;
            if ((a & FILE_ATTRIBUTE_DIRECTORY) &&
                !(a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x8)) &&
                !scan::IsDotEntry(std::basic_string_view<Char>(d.cFileName)))
                Note(d.cFileName, a, depth);
        } while (Calls::Next(h, d));
        ::FindClose(h);
        for (size_t at = 0, link = 0; at < levels_[depth].below.size();) {
            const Level& l = levels_[depth];
            const size_t end = l.below.find(Char('\0'), at);
            const bool again = link < l.links.size() && l.links[link].at == at &&
                               !FirstTime(l.links[link++].target);
            if (!again)
                dir_.append(l.below, at, end - at).push_back(Char('\\'));
            at = end + 1;
            if (again)
                continue;
            Visit(depth + 1);
            dir_.resize(size);
        }
    }

    // As the walk notes a folder to enter: a link is passed over when its
    // target is the folder it is in or one above, and its target entered
    // once; a link whose target cannot be told is followed.
    void Note(const Char* name, DWORD attributes, size_t depth)
    {
        tv::FolderId target;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
            Identify(dir_ + name + Char('\\'), target)) {
            if (LeadsUp(target, depth))
                return;
            levels_[depth].links.push_back(Link{levels_[depth].below.size(), target});
        }
        levels_[depth].below.append(name).push_back(Char('\0'));
    }

    bool Identify(const Text& path, tv::FolderId& id)
    {
        tv::FileHandle h(Calls::OpenFolder(path));
        return h.IsOpen() && tv::IdentifyOpenFolder(h.Get(), id);
    }

    bool LeadsUp(const tv::FolderId& target, size_t depth)
    {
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

    // Links are few: a list is the cheapest set.
    bool FirstTime(const tv::FolderId& target)
    {
        for (const tv::FolderId& id : linkTargets_)
            if (id == target)
                return false;
        linkTargets_.push_back(target);
        return true;
    }

    uint64_t entries_ = 0;
    Text dir_;
    std::vector<Level> levels_;
    std::vector<tv::FolderId> linkTargets_;  // entered through a link
};

}  // namespace bench
