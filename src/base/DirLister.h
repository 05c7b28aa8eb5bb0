// Folder enumeration as the walk sees it. Names are the file system's own,
// in wide (UTF-16 on Windows) characters, so that every folder can be
// entered by its real name; the lister also says how a name reads in the
// program's 8-bit text. The Win32 implementation is FindLister
// (FileFind.h); tests use a lister over a tree in memory. Portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tv {

// Attribute bits, with the values the file system reports.
enum : uint32_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
    kAttrVolumeLabel = 0x08,
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20,
    kAttrReparsePoint = 0x400,
};

struct DirEntry {
    std::wstring name;  // long name, as the file system spells it
    uint32_t attributes = 0;
};

// One open enumeration; the destructor closes it.
class DirEnum {
public:
    virtual ~DirEnum() = default;
    // Next entry in file-system order; false at the end or when the
    // enumeration fails part way.
    virtual bool Next(DirEntry& entry) = 0;
};

// Identity of a folder: volume serial number and file index.
struct FolderId {
    uint32_t volume = 0;
    uint64_t index = 0;
    bool operator==(const FolderId& o) const { return volume == o.volume && index == o.index; }
};

class DirLister {
public:
    virtual ~DirLister() = default;
    // Enumerates folder + mask (folder ends with "\"), hidden and system
    // entries included. Null when the file system refuses the enumeration.
    virtual std::unique_ptr<DirEnum> Open(const std::wstring& folder, const std::wstring& mask) = 0;
    // Identity of the folder the path leads to, following links; false when
    // it cannot be told.
    virtual bool Identify(const std::wstring& folder, FolderId& id) = 0;
    // Appends the size characters at name to text as 8-bit text: one "?" for
    // every character the 8-bit character set lacks, never a look-alike.
    // Converting a path piece by piece gives what converting it whole gives.
    // Returns whether the text holds every character as itself: false when
    // one became "?".
    virtual bool AppendText(std::string& text, const wchar_t* name, size_t size) = 0;
};

}  // namespace tv
