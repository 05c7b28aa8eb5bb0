// Reading and writing files with the program's own error messages.
// Windows only.
#pragma once

#include <cstddef>
#include <string>

#include "win32/BufferedOut.h"
#include "win32/Handles.h"

namespace tv {

// True when path names an existing file (a folder does not count).
bool FileExists(const std::string& path);

// A file opened for reading only, others still free to read and write it.
class InFile {
public:
    // Throws InOutError(GetLastError()) when the file cannot be opened.
    explicit InFile(const std::string& path);
    // Reads up to size bytes; 0 at the end of the file. Throws
    // InOutError(GetLastError()) when reading fails.
    size_t Read(char* buffer, size_t size);

private:
    FileHandle file_;
};

// A file created for writing (replacing any old file of that name), written
// through a buffer of 64 KB.
class OutFile : public BufferedOut {
public:
    // Throws Error("Cannot create file <name>") when the file cannot be
    // created; nothing is written then.
    explicit OutFile(const std::string& name);
    // Writes what the buffer holds and closes the file. Throws
    // Error("Stream write error") when fewer bytes could be written than
    // were given, here or on the way (a full disk); the file is closed with
    // what was written, also when the owner goes out of scope without Close.
    void Close();

private:
    void Emit(const char* data, size_t size) override;
    FileHandle file_;
};

}  // namespace tv
