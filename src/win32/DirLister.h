// Folder enumeration as the walk sees it. The Win32 implementation is
// FindLister (FileFind.h); tests use a lister over a tree in memory.
// Portable.
#pragma once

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
    std::string name;  // long name, as the file system spells it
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
    virtual std::unique_ptr<DirEnum> Open(const std::string& folder, const std::string& mask) = 0;
    // Identity of the folder the path leads to, following links; false when
    // it cannot be told.
    virtual bool Identify(const std::string& folder, FolderId& id) = 0;
};

}  // namespace tv
