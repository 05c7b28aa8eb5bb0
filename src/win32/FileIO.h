// Reading and writing files with the program's own error messages.
// Windows only.
#pragma once

#include <cstddef>
#include <string>

#include "base/BufferedOut.h"
#include "win32/Handles.h"

namespace tv {

// True when path names an existing file (a folder does not count).
bool FileExists(const std::string& path);

// A file opened for reading only, others still free to read and write it.
class InFile {
public:
    // Throws InOutError(GetLastError()) when the file cannot be opened.
    explicit InFile(const std::string& path);
    // False when what was opened is no file on a disk but a pipe, a console
    // or another device, whose reading may never end.
    bool IsDiskFile() const;
    // Reads up to size bytes; 0 at the end of the file. Throws
    // InOutError(GetLastError()) when reading fails.
    size_t Read(char* buffer, size_t size);

private:
    FileHandle file_;
};

// A file written through a buffer of 64 KB under a new name beside name,
// then flushed to the disk and put in name's place in one step, keeping an
// old file's security, attributes and streams. So name is either the old
// file, untouched, or the whole new one, never a cut-off one; and an old
// name that is a link is replaced itself: the file it leads to is never
// written. The new file is removed again unless it was put in place, and the
// new files that earlier saves left behind are removed first.
// In a folder that refuses new files for lack of rights, an old file of that
// name that may be written (a plain file of one name) is written in place.
class ReplacingFile : public BufferedOut {
public:
    // Throws Error("Cannot create file <name>") when an old file of that
    // name cannot be replaced (a folder, a read-only, hidden or system file:
    // what creating it anew would refuse) or no new file can be made beside
    // it nor the old one written in place; nothing is written then.
    explicit ReplacingFile(const std::string& name);
    ~ReplacingFile() override;
    // Writes the rest, flushes and closes the new file and puts it in name's
    // place. Throws Error("Stream write error") when fewer bytes could be
    // written than were given, here or on the way (a full disk), or the
    // flush or close failed; Error("Cannot create file <name>") when it could
    // not be put in place (the old file is held open elsewhere, say).
    void Commit();

private:
    void Emit(const char* data, size_t size) override;
    bool OpenInPlace();
    bool PutInPlace();

    std::string name_;
    std::wstring target_;      // the full path
    std::wstring longTarget_;  // and its extended-length form, for the calls: the new
                               // file's name is longer, and must not fail where name fits
    std::wstring temp_;        // in the extended-length form
    FileHandle file_;
    bool placed_ = false;
    bool inPlace_ = false;  // writing name itself: no new file to place
};

}  // namespace tv
