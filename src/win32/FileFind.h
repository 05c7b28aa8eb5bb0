// Folder enumeration on the file system. Windows only.
#pragma once

#include "base/DirLister.h"
#include "win32/Handles.h"

namespace tv {

// Enumerates with FindFirstFileExW and identifies folders by volume serial
// number and file index, both on the extended-length form of the path, so
// that folders past MAX_PATH are reached and names are taken as they are
// (no trailing blank or dot dropped). Names read as ANSI text (AnsiText.h).
// Each of its calls that names a path sees the real system folder, the file
// system redirection of a 32-bit program on 64-bit Windows off for that call
// alone: between them (while the window answers and repaints during a walk,
// and loads what DLLs it needs) the thread sees what a 32-bit program should.
class FindLister : public DirLister {
public:
    std::unique_ptr<DirEnum> Open(const std::wstring& folder, const std::wstring& mask) override;
    bool Identify(const std::wstring& folder, FolderId& id) override;
    bool AppendText(std::string& text, const wchar_t* name, size_t size) override;
};

// The identity of the folder open as handle; false when it cannot be told.
bool IdentifyOpenFolder(HANDLE folder, FolderId& id);

// "\\?\" + path for a path from a drive's root ("C:\..."), "\\?\UNC\" for a
// network path; anything else unchanged.
std::wstring ExtendedLengthPath(const std::wstring& path);

// Turns the file-system redirection of a 32-bit program on 64-bit Windows
// off for this thread while it lives, so that the system folder is the real
// one; puts it back as it was on the way out. Does nothing where there is
// none. Keep it to a call or two: DLLs loaded and files opened meanwhile
// come from the 64-bit system folder.
class FsRedirectionOff : NonCopyable {
public:
    FsRedirectionOff();
    ~FsRedirectionOff();

private:
    void* old_ = nullptr;
    bool off_ = false;
};

}  // namespace tv
