#include "NtLister.h"

#include <winternl.h>

#include <cstring>
#include <string>
#include <vector>

namespace tvbench {

using tv::DirEntry;
using tv::DirEnum;
using tv::FolderId;
using tv::NonCopyable;

// The lister's own enumeration. A folder it opens stays open while the walk
// is inside it, so that each subfolder is opened relative to it by its
// UTF-16 name, without the path being converted and looked up again from
// the drive's root. The entries come in the file system's order, as
// FindNextFile would give them; their names are converted by the same call,
// into a buffer of the same size, as FindNextFileA converts them.
namespace {

const char kAllEntries[] = "*.*";

// FindFirstFileA converts the whole pattern into a buffer of MAX_PATH + 1
// UTF-16 units and refuses longer ones; folders whose pattern comes near
// that are left to it, so it decides them.
const size_t kRelativeLimit = 240;

const ULONG kBlockSize = 64 * 1024;
const size_t kBlockWords = kBlockSize / sizeof(ULONGLONG);

const LONG kSuccess = 0;

// FILE_DIRECTORY_INFORMATION: the names and attributes, without the short
// names that a system may have to make up for every entry.
struct DirInfo {
    ULONG NextEntryOffset;
    ULONG FileIndex;
    LARGE_INTEGER CreationTime;
    LARGE_INTEGER LastAccessTime;
    LARGE_INTEGER LastWriteTime;
    LARGE_INTEGER ChangeTime;
    LARGE_INTEGER EndOfFile;
    LARGE_INTEGER AllocationSize;
    ULONG FileAttributes;
    ULONG FileNameLength;
    WCHAR FileName[1];
};

using OpenFileCall = LONG(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK, ULONG,
                                  ULONG);
using QueryDirectoryCall = LONG(NTAPI*)(HANDLE, HANDLE, PVOID, PVOID, PIO_STATUS_BLOCK, PVOID, ULONG,
                                        FILE_INFORMATION_CLASS, BOOLEAN, PUNICODE_STRING, BOOLEAN);
using ToBytesCall = LONG(NTAPI*)(PCHAR, ULONG, PULONG, PCWCH, ULONG);
using ToWideCall = LONG(NTAPI*)(PWCH, ULONG, PULONG, const CHAR*, ULONG);

struct Calls {
    OpenFileCall openFile = nullptr;
    QueryDirectoryCall queryDirectory = nullptr;
    // The conversions of the 8-bit file functions, for the ANSI and the OEM
    // code page; which one applies is asked at every Open, as they ask.
    ToBytesCall toAnsi = nullptr;
    ToBytesCall toOem = nullptr;
    ToWideCall fromAnsi = nullptr;
    ToWideCall fromOem = nullptr;

    bool Load()
    {
        const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
        if (ntdll == nullptr)
            return false;
        Get(ntdll, "NtOpenFile", openFile);
        Get(ntdll, "NtQueryDirectoryFile", queryDirectory);
        Get(ntdll, "RtlUnicodeToMultiByteN", toAnsi);
        Get(ntdll, "RtlUnicodeToOemN", toOem);
        Get(ntdll, "RtlMultiByteToUnicodeN", fromAnsi);
        Get(ntdll, "RtlOemToUnicodeN", fromOem);
        return openFile && queryDirectory && toAnsi && toOem && fromAnsi && fromOem;
    }

    template <class Fn>
    static void Get(HMODULE module, const char* name, Fn& fn)
    {
        fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    }
};

struct Subfolder {
    std::string name;  // as the entry gave it
    std::wstring wide;
};

// A folder on the walk's current path.
struct Folder : NonCopyable {
    std::string path;        // as the walk spells it, ending with "\"
    size_t wideLength = 0;   // of path, in UTF-16 units
    HANDLE handle = nullptr; // open on the folder; null: its subfolders go by path
    bool listLater = false;  // where the walk started: handle and names come when first needed
    std::vector<Subfolder> subfolders;  // in file-system order
    size_t cursor = 0;                  // the walk enters them in that order

    ~Folder()
    {
        if (handle != nullptr)
            ::CloseHandle(handle);
    }

    const Subfolder* Find(const char* name, size_t size)
    {
        const size_t n = subfolders.size();
        for (size_t k = 0, i = cursor; k < n; ++k, ++i) {
            if (i == n)
                i = 0;
            const Subfolder& s = subfolders[i];
            if (s.name.size() == size && std::memcmp(s.name.data(), name, size) == 0) {
                cursor = i + 1;
                return &s;
            }
        }
        return nullptr;
    }
};

// The 64 KB read block, kept for the next enumeration when one ends.
using Block = std::unique_ptr<ULONGLONG[]>;
struct SpareBlock {
    Block block;
    Block Take() { return block ? std::move(block) : Block(new ULONGLONG[kBlockWords]); }
    void Give(Block b)
    {
        if (!block)
            block = std::move(b);
    }
};

bool IsDotName(const WCHAR* name, size_t units)
{
    return (units == 1 && name[0] == L'.') || (units == 2 && name[0] == L'.' && name[1] == L'.');
}

// A name that a path leads to unchanged: no trailing dot or blank (the path
// parser drops them), no separator, wildcard or control character.
bool IsPlainName(const std::wstring& name)
{
    if (name.empty() || name.back() == L'.' || name.back() == L' ')
        return false;
    for (const wchar_t c : name)
        if (c < 32 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' ||
            c == L'<' || c == L'>' || c == L'|')
            return false;
    return true;
}

class Converter {
public:
    Converter(const Calls& calls, bool ansi)
        : toBytes_(ansi ? calls.toAnsi : calls.toOem), toWide_(ansi ? calls.fromAnsi : calls.fromOem)
    {
    }

    // As FindNextFileA: the name and its terminating NUL into MAX_PATH bytes,
    // read up to the first NUL.
    void ToBytes(const WCHAR* name, size_t units, std::string& out) const
    {
        if (units > MAX_PATH - 1)
            units = MAX_PATH - 1;
        WCHAR wide[MAX_PATH];
        std::memcpy(wide, name, units * sizeof(WCHAR));
        wide[units] = 0;
        char bytes[MAX_PATH];
        ULONG written = 0;
        toBytes_(bytes, sizeof bytes, &written, wide, static_cast<ULONG>((units + 1) * sizeof(WCHAR)));
        size_t size = 0;
        while (size < written && bytes[size] != 0)
            ++size;
        out.assign(bytes, size);
    }

    // UTF-16 length of 8-bit text as the file functions convert it.
    size_t WideLength(const std::string& text) const
    {
        std::vector<WCHAR> wide(text.size() + 1);
        ULONG written = 0;
        toWide_(wide.data(), static_cast<ULONG>(wide.size() * sizeof(WCHAR)), &written, text.data(),
                static_cast<ULONG>(text.size()));
        return written / sizeof(WCHAR);
    }

    // True when name, converted back as a path is, gives exactly wide: then
    // the path leads to the very entry the name came from.
    bool LeadsBack(const std::string& name, const std::wstring& wide) const
    {
        WCHAR back[2 * MAX_PATH];
        ULONG written = 0;
        if (name.size() > MAX_PATH ||
            toWide_(back, sizeof back, &written, name.data(), static_cast<ULONG>(name.size())) != kSuccess)
            return false;
        return written == wide.size() * sizeof(WCHAR) &&
               std::memcmp(back, wide.data(), written) == 0;
    }

private:
    ToBytesCall toBytes_;
    ToWideCall toWide_;
};

class NativeEnum : public DirEnum {
public:
    NativeEnum(const Calls& calls, const Converter& convert, std::shared_ptr<Folder> folder,
               std::shared_ptr<SpareBlock> spare, Block block, ULONG filled)
        : calls_(calls), convert_(convert), folder_(std::move(folder)), spare_(std::move(spare)),
          block_(std::move(block)), filled_(filled)
    {
    }

    ~NativeEnum() override { spare_->Give(std::move(block_)); }

    bool Next(DirEntry& entry) override
    {
        if (at_ >= filled_) {
            if (done_ || !Read(calls_, folder_->handle, block_.get(), false, filled_)) {
                done_ = true;
                return false;
            }
            at_ = 0;
        }
        const DirInfo& info = *reinterpret_cast<const DirInfo*>(
            reinterpret_cast<const unsigned char*>(block_.get()) + at_);
        at_ = info.NextEntryOffset != 0 ? at_ + info.NextEntryOffset : filled_;
        const size_t units = info.FileNameLength / sizeof(WCHAR);
        convert_.ToBytes(info.FileName, units, entry.name);
        entry.attributes = info.FileAttributes;
        if ((info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsDotName(info.FileName, units))
            folder_->subfolders.push_back(Subfolder{entry.name, std::wstring(info.FileName, units)});
        return true;
    }

    // Reads the next block of entries; false at the end or on failure.
    static bool Read(const Calls& calls, HANDLE h, ULONGLONG* block, bool restart, ULONG& filled)
    {
        IO_STATUS_BLOCK io;
        const LONG status = calls.queryDirectory(h, nullptr, nullptr, nullptr, &io, block, kBlockSize,
                                                 FileDirectoryInformation, FALSE, nullptr, restart);
        if (status != kSuccess || io.Information == 0)
            return false;
        filled = static_cast<ULONG>(io.Information);
        return true;
    }

private:
    Calls calls_;
    Converter convert_;
    std::shared_ptr<Folder> folder_;
    std::shared_ptr<SpareBlock> spare_;
    Block block_;
    ULONG filled_;
    ULONG at_ = 0;
    bool done_ = false;
};

}  // namespace

struct NtLister::Native {
    Calls calls;
    std::vector<std::shared_ptr<Folder>> path;  // outermost first
    std::shared_ptr<SpareBlock> spare = std::make_shared<SpareBlock>();

    std::unique_ptr<DirEnum> Open(const std::string& folder, const std::string& mask,
                                  tv::FindLister& plain)
    {
        // Leave the folders that do not hold this one; this one, if it is
        // on the path, is read anew.
        while (!path.empty()) {
            const std::string& at = path.back()->path;
            if (folder.size() > at.size() && folder.compare(0, at.size(), at) == 0)
                break;
            path.pop_back();
        }
        if (mask != kAllEntries)
            return plain.Open(folder, mask);

        const Converter convert(calls, ::AreFileApisANSI() != FALSE);
        auto here = std::make_shared<Folder>();
        here->path = folder;
        if (path.empty()) {
            here->wideLength = convert.WideLength(folder);
            here->listLater = true;
            path.push_back(here);
            return plain.Open(folder, mask);
        }
        path.push_back(here);

        Folder& parent = *path[path.size() - 2];
        const size_t from = parent.path.size();
        if (parent.listLater)
            ListLater(parent, convert);
        if (parent.handle == nullptr || folder.back() != '\\' || folder.find('\\', from) != folder.size() - 1)
            return plain.Open(folder, mask);
        const Subfolder* sub = parent.Find(folder.data() + from, folder.size() - from - 1);
        if (sub == nullptr)
            return plain.Open(folder, mask);
        here->wideLength = parent.wideLength + sub->wide.size() + 1;
        if (here->wideLength + 3 > kRelativeLimit || !IsPlainName(sub->wide) ||
            !convert.LeadsBack(sub->name, sub->wide))
            return plain.Open(folder, mask);

        HANDLE h = nullptr;
        if (!OpenBelow(parent.handle, sub->wide, h))
            return plain.Open(folder, mask);
        here->handle = h;
        Block block = spare->Take();
        ULONG filled = 0;
        if (!NativeEnum::Read(calls, h, block.get(), true, filled)) {
            spare->Give(std::move(block));
            return plain.Open(folder, mask);
        }
        return std::unique_ptr<DirEnum>(new NativeEnum(calls, convert, here, spare, std::move(block), filled));
    }

    bool OpenBelow(HANDLE parent, const std::wstring& name, HANDLE& h) const
    {
        UNICODE_STRING text;
        text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(WCHAR));
        text.Buffer = const_cast<PWSTR>(name.data());
        OBJECT_ATTRIBUTES attr;
        attr.Length = sizeof attr;
        attr.RootDirectory = parent;
        attr.ObjectName = &text;
        attr.Attributes = OBJ_CASE_INSENSITIVE;
        attr.SecurityDescriptor = nullptr;
        attr.SecurityQualityOfService = nullptr;
        IO_STATUS_BLOCK io;
        return calls.openFile(&h, FILE_LIST_DIRECTORY | SYNCHRONIZE, &attr, &io,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT |
                                  FILE_OPEN_FOR_BACKUP_INTENT) == kSuccess;
    }

    // The folder the walk started at was enumerated by path; for its
    // subfolders it is opened once more and its folder names read.
    void ListLater(Folder& f, const Converter& convert)
    {
        f.listLater = false;
        const HANDLE h = ::CreateFileA(f.path.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return;
        f.handle = h;
        auto folder = std::shared_ptr<Folder>(std::shared_ptr<Folder>(), &f);  // not owned
        Block block = spare->Take();
        ULONG filled = 0;
        if (NativeEnum::Read(calls, h, block.get(), true, filled)) {
            NativeEnum names(calls, convert, folder, spare, std::move(block), filled);
            DirEntry entry;
            while (names.Next(entry)) {
            }
        } else {
            spare->Give(std::move(block));
        }
    }
};

NtLister::NtLister() : native_(new Native)
{
    if (!native_->calls.Load())
        native_.reset();
}

NtLister::~NtLister() = default;

std::unique_ptr<DirEnum> NtLister::Open(const std::string& folder, const std::string& mask)
{
    if (!native_)
        return plain_.Open(folder, mask);
    return native_->Open(folder, mask, plain_);
}

bool NtLister::Identify(const std::string& folder, FolderId& id) { return plain_.Identify(folder, id); }

}  // namespace tvbench
