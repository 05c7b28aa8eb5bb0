#include "scan/Walk.h"

#include <unordered_set>
#include <vector>

#include "scan/NameRules.h"
#include "scan/Text.h"

namespace scan {

namespace {

bool IsFile(uint32_t attributes)
{
    return (attributes & (tv::kAttrDirectory | tv::kAttrVolumeLabel)) == 0;
}

bool IsFolderToEnter(const tv::DirEntry& entry)
{
    return (entry.attributes & (tv::kAttrHidden | tv::kAttrSystem | tv::kAttrVolumeLabel)) == 0 &&
           (entry.attributes & tv::kAttrDirectory) != 0 && !IsDotEntry(entry.name);
}

// Depth first without recursion, so depth costs no stack. The walk keeps the
// current folder path twice: as the file system spells it, for the lister,
// and as the tested path's 8-bit, lower-case, front-trimmed form, which each
// file name extends for a moment. Each name is converted once, as it joins
// the path. Every path starts with the first folder, which ends with "\",
// so the front trim is the same for all of them and the end trim never
// reaches past the file name. A find is listed with forms (Text.h) where a
// name on its path has a character that is written as one; then its listed
// path is made again from the names.
class Walker {
public:
    Walker(const std::wstring& mask, tv::DirLister& lister, const tv::LeadBytes& leads,
           tv::Lines& list, ScanProgress* progress)
        : mask_(mask), lister_(lister), leads_(leads), list_(list), progress_(progress)
    {
    }

    void Run(const std::wstring& folder)
    {
        dir_ = GetDirectoryName(folder);
        tested_.clear();
        const bool exact = AppendLower(dir_.data(), dir_.size());
        size_t front = 0;
        while (static_cast<unsigned char>(tested_[front]) < 33)
            ++front;
        tested_.erase(0, front);

        size_t depth = 0;
        Visit(depth, false, exact && front == 0);
        for (;;) {
            Level& level = levels_[depth];
            if (level.next == level.pending.size()) {
                if (depth == 0)
                    return;
                --depth;
                dir_.resize(levels_[depth].dirSize);
                tested_.resize(levels_[depth].testedSize);
                continue;
            }
            const size_t at = level.next;
            const size_t end = level.pending.find(L'\0', at);
            level.next = end + 1;
            if (level.nextLink < level.links.size() && level.links[level.nextLink].at == at &&
                !linkTargets_.insert(level.links[level.nextLink++].target).second)
                continue;
            const wchar_t* name = level.pending.data() + at;
            const size_t size = end - at;
            bool formed = level.formed;
            for (size_t i = 0; i < size && !formed; ++i)
                formed = HasForm(name[i]);
            const bool exact = AppendLower(name, size) && level.exact;
            dir_.append(name, size).push_back(L'\\');
            tested_.push_back('\\');
            Visit(++depth, formed, exact);
        }
    }

private:
    struct Link {
        size_t at;  // of its name in Level::pending
        tv::FolderId target;
    };

    struct Level {
        size_t dirSize = 0;
        size_t testedSize = 0;
        std::wstring pending;  // folders still to enter, each ended by a NUL
        size_t next = 0;
        std::vector<Link> links;  // the pending folders that are links with a known target
        size_t nextLink = 0;
        bool formed = false;      // a name on the path is written with forms
        bool exact = false;       // the path's text holds each character as itself
        bool identified = false;  // id has been asked for
        bool known = false;       // and could be told
        tv::FolderId id;
    };

    struct IdHash {
        size_t operator()(const tv::FolderId& id) const
        {
            return static_cast<size_t>(id.index * 0x9E3779B97F4A7C15ULL) ^ id.volume;
        }
    };

    // Tests the files of the folder at dir_ and notes which folders to enter.
    // Each enumeration is closed before the walk goes deeper.
    void Visit(size_t depth, bool formed, bool exact)
    {
        if (levels_.size() <= depth)
            levels_.resize(depth + 1);
        Level& level = levels_[depth];
        level.dirSize = dir_.size();
        level.testedSize = tested_.size();
        level.pending.clear();
        level.next = 0;
        level.links.clear();
        level.nextLink = 0;
        level.identified = false;
        level.formed = formed;
        level.exact = exact;
        ++folders_;

        // One enumeration is the file pass and the folder pass at once: the
        // mask matches every name.
        tv::DirEntry entry;
        if (auto found = lister_.Open(dir_, mask_))
            while (found->Next(entry)) {
                Tick();
                if (IsFile(entry.attributes))
                    Test(entry.name, depth);
                else if (IsFolderToEnter(entry))
                    NoteFolder(entry, depth);
            }
    }

    // Tells the progress every 256 entries.
    void Tick()
    {
        if ((++entries_ & 255) == 0 && progress_ != nullptr)
            progress_->Walking(dir_, folders_, files_);
    }

    // The 8-bit text of the size characters at name, lower-cased, onto the
    // tested path. Each name's text is whole characters. False when a
    // character became "?".
    bool AppendLower(const wchar_t* name, size_t size)
    {
        const size_t at = tested_.size();
        const bool exact = lister_.AppendText(tested_, name, size);
        LowerCase(tested_, leads_, at);
        return exact;
    }

    // A file of the folder at depth: its name is trimmed of the blanks and
    // control characters at its end (they are the bytes below 33 in every
    // code page), and the rules judge the path with its characters as they
    // are.
    void Test(const std::wstring& name, size_t depth)
    {
        ++files_;
        const Level& level = levels_[depth];
        size_t size = name.size();
        while (size > 0 && name[size - 1] < 33)
            --size;
        bool formed = level.formed;
        for (size_t i = 0; i < size && !formed; ++i)
            formed = HasForm(name[i]);
        const bool exact = AppendLower(name.data(), size);
        if (NameRulesPick(tested_, leads_)) {
            const std::string& line = formed ? Formed(name, size, depth) : tested_;
            if (exact && level.exact && !formed && size == name.size())
                list_.Append(line);
            else
                list_.AppendFound(line, dir_ + name);
        }
        tested_.resize(level.testedSize);
    }

    // The listed path of a file whose path has a name with forms: its names
    // again, each character that has one written as its form. Rare: only
    // for what the rules pick.
    const std::string& Formed(const std::wstring& name, size_t size, size_t depth)
    {
        listed_.assign(tested_, 0, levels_[0].testedSize);
        for (size_t d = 1; d <= depth; ++d) {
            const size_t from = levels_[d - 1].dirSize;
            AppendFormed(dir_.data() + from, levels_[d].dirSize - 1 - from);
            listed_.push_back('\\');
        }
        AppendFormed(name.data(), size);
        return listed_;
    }

    void AppendFormed(const wchar_t* name, size_t size)
    {
        const size_t at = listed_.size();
        size_t run = 0;
        for (size_t i = 0; i < size; ++i)
            if (HasForm(name[i])) {
                lister_.AppendText(listed_, name + run, i - run);
                AppendForm(listed_, static_cast<unsigned char>(name[i]));
                run = i + 1;
            }
        lister_.AppendText(listed_, name + run, size - run);
        LowerCase(listed_, leads_, at);
    }

    // Notes a folder of the folder at dir_ to enter, unless it is a link
    // whose target is that folder or one above it, which would repeat the
    // subtree until the path grows too long. A link's target is entered at
    // most once in a walk (checked as the walk enters it): links that fan
    // out, two in each folder of a chain to the next, would otherwise
    // multiply the paths through the chain with every level. A link whose
    // target cannot be told is followed, as any link would be: if its target
    // is unreachable, its enumeration is refused too. Ordinary folders cost
    // no id.
    void NoteFolder(const tv::DirEntry& entry, size_t depth)
    {
        Level& level = levels_[depth];
        tv::FolderId target;
        if ((entry.attributes & tv::kAttrReparsePoint) != 0 &&
            lister_.Identify(dir_ + entry.name + L'\\', target)) {
            if (LeadsUp(target, depth))
                return;
            level.links.push_back(Link{level.pending.size(), target});
        }
        level.pending.append(entry.name).push_back(L'\0');
    }

    // The ids of the folders on the path are only asked for when a link
    // turns up, once per level.
    bool LeadsUp(const tv::FolderId& target, size_t depth)
    {
        for (size_t d = depth + 1; d-- > 0;) {
            Level& level = levels_[d];
            if (!level.identified) {
                level.identified = true;
                level.known = lister_.Identify(dir_.substr(0, level.dirSize), level.id);
            }
            if (level.known && level.id == target)
                return true;
        }
        return false;
    }

    const std::wstring& mask_;
    tv::DirLister& lister_;
    const tv::LeadBytes& leads_;
    tv::Lines& list_;
    ScanProgress* progress_;
    uint64_t entries_ = 0;
    uint64_t folders_ = 0;
    uint64_t files_ = 0;
    std::wstring dir_;
    std::string tested_;
    std::string listed_;  // of a find written with forms
    std::vector<Level> levels_;
    std::unordered_set<tv::FolderId, IdHash> linkTargets_;  // entered through a link
};

}  // namespace

void FindFiles(const std::wstring& folder, const std::wstring& fileMask, tv::DirLister& lister,
               const tv::LeadBytes& leads, tv::Lines& list, ScanProgress* progress)
{
    Walker(fileMask, lister, leads, list, progress).Run(folder);
}

}  // namespace scan
