// A lister that tries to beat FindFirstFileExA at its own list: a folder met
// as an entry of the folder enumerated before is opened relative to its
// parent's handle (NtOpenFile with a root directory) and read in 64 KB
// blocks of FILE_DIRECTORY_INFORMATION (NtQueryDirectoryFile); its names are
// converted by the call, and into a buffer of the size, that FindNextFileA
// uses. Whatever that cannot reproduce exactly (other masks, names a path
// would not lead back to, paths near the length limit, a system without the
// calls, a refused open) goes through tv::FindLister. The benchmark times it
// against tv::FindLister and checks that both list the same, entry for entry.
// Windows only.
#pragma once

#include <memory>

#include "win32/FileFind.h"

namespace tvbench {

class NtLister : public tv::DirLister, tv::NonCopyable {
public:
    NtLister();
    ~NtLister() override;
    std::unique_ptr<tv::DirEnum> Open(const std::string& folder, const std::string& mask) override;
    bool Identify(const std::string& folder, tv::FolderId& id) override;

    struct Native;

private:
    tv::FindLister plain_;
    std::unique_ptr<Native> native_;  // null where the calls are missing
};

}  // namespace tvbench
