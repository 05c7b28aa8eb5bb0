// Folder enumeration on the file system. Windows only.
#pragma once

#include "win32/DirLister.h"
#include "win32/Handles.h"

namespace tv {

// Enumerates with FindFirstFileEx; identifies folders by volume serial
// number and file index.
class FindLister : public DirLister {
public:
    std::unique_ptr<DirEnum> Open(const std::string& folder, const std::string& mask) override;
    bool Identify(const std::string& folder, FolderId& id) override;
};

// Turns the file-system redirection of a 32-bit program on 64-bit Windows
// off for this thread while it lives, so that the system folder is the real
// one; puts it back on the way out. Does nothing where there is none.
class FsRedirectionOff : NonCopyable {
public:
    FsRedirectionOff();
    ~FsRedirectionOff();

private:
    void* old_ = nullptr;
    bool off_ = false;
};

}  // namespace tv
