// A folder tree in memory as the walk sees it, and a list over a vector:
// the walk's tests run on these.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/DirLister.h"
#include "base/Lines.h"

namespace testing_fs {

using tv::kAttrArchive;
using tv::kAttrDirectory;
using tv::kAttrReparsePoint;
using Names = std::vector<std::wstring>;
using Paths = std::vector<std::string>;

// A folder tree in memory. Folder 0 is the root; an entry that leads to a
// folder (a subfolder or a link) names it by index. Its 8-bit text holds the
// characters of codePage as their bytes there, the other characters up to
// 255 as the bytes of the same value, and "?" for the rest.
class FakeLister : public tv::DirLister {
public:
    struct Entry {
        std::wstring name;
        uint32_t attributes;
        int folder;  // -1: none, or a link that leads nowhere
    };
    struct Folder {
        std::vector<Entry> entries;
        bool refused = false;       // Open gives null
        int failAfter = -1;         // the enumeration stops after this many
        bool unidentified = false;  // Identify cannot tell it
    };

    std::wstring root = L"C:\\";
    std::map<wchar_t, std::string> codePage;
    std::vector<Folder> folders{1};
    int openNow = 0;  // enumerations not yet closed
    Names opened;     // folder + "|" + mask, per Open
    int identifyCalls = 0;

    int AddFolder(int parent, const std::wstring& name, uint32_t attributes = kAttrDirectory)
    {
        folders.emplace_back();
        const int index = static_cast<int>(folders.size()) - 1;
        folders[parent].entries.push_back({name, attributes, index});
        return index;
    }
    void AddFile(int parent, const std::wstring& name, uint32_t attributes = kAttrArchive)
    {
        folders[parent].entries.push_back({name, attributes, -1});
    }
    void AddLink(int parent, const std::wstring& name, int target,
                 uint32_t attributes = kAttrDirectory | kAttrReparsePoint)
    {
        folders[parent].entries.push_back({name, attributes, target});
    }

    std::unique_ptr<tv::DirEnum> Open(const std::wstring& folder, const std::wstring& mask) override
    {
        if (folder.size() > 4000)
            throw std::runtime_error("the walk runs away");
        opened.push_back(folder + L"|" + mask);
        const int index = Resolve(folder);
        if (index < 0 || folders[index].refused)
            return nullptr;
        return std::make_unique<Enum>(*this, folders[index], mask);
    }

    bool Identify(const std::wstring& folder, tv::FolderId& id) override
    {
        ++identifyCalls;
        const int index = Resolve(folder);
        if (index < 0 || folders[index].unidentified)
            return false;
        id.volume = 7;
        id.index = static_cast<uint64_t>(index);
        return true;
    }

    bool AppendText(std::string& text, const wchar_t* name, size_t size) override
    {
        bool exact = true;
        for (size_t i = 0; i < size; ++i) {
            const auto known = codePage.find(name[i]);
            if (known != codePage.end()) {
                text += known->second;
            } else {
                exact = exact && name[i] < 256;
                text.push_back(name[i] < 256 ? static_cast<char>(name[i]) : '?');
            }
        }
        return exact;
    }

private:
    class Enum : public tv::DirEnum {
    public:
        Enum(FakeLister& lister, const Folder& folder, const std::wstring& mask)
            : lister_(lister), folder_(folder), mask_(mask)
        {
            ++lister_.openNow;
        }
        ~Enum() override { --lister_.openNow; }
        bool Next(tv::DirEntry& entry) override
        {
            for (;;) {
                if (next_ == folder_.entries.size() || static_cast<int>(next_) == folder_.failAfter)
                    return false;
                const Entry& e = folder_.entries[next_++];
                if (Matches(e.name)) {
                    entry.name = e.name;
                    entry.attributes = e.attributes;
                    return true;
                }
            }
        }

    private:
        // "*.*" and "*" take everything; "*.ext" takes names ending with it.
        bool Matches(const std::wstring& name) const
        {
            if (mask_ == L"*.*" || mask_ == L"*")
                return true;
            const std::wstring tail = mask_.substr(1);
            return name.size() >= tail.size() &&
                   name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        }

        FakeLister& lister_;
        const Folder& folder_;
        std::wstring mask_;
        size_t next_ = 0;
    };

    int Resolve(const std::wstring& folder) const
    {
        if (folder.compare(0, root.size(), root) != 0 || folder.back() != L'\\')
            return -1;
        int index = 0;
        size_t at = root.size();
        while (at < folder.size()) {
            const size_t end = folder.find(L'\\', at);
            const std::wstring name = folder.substr(at, end - at);
            int found = -1;
            for (const Entry& e : folders[index].entries)
                if (e.name == name && (e.attributes & kAttrDirectory))
                    found = e.folder;
            if (found < 0)
                return -1;
            index = found;
            at = end + 1;
        }
        return index;
    }
};

class ListOf : public tv::Lines {
public:
    explicit ListOf(Paths& items) : items_(items) {}
    void Clear() override { items_.clear(); }
    void Append(const std::string& line) override { items_.push_back(line); }
    void InsertFront(const std::string& line) override { items_.insert(items_.begin(), line); }
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override { return items_.at(static_cast<size_t>(index)); }

private:
    Paths& items_;
};

}  // namespace testing_fs
