// Whole-file reading and writing with the program's own error messages.
// Windows only.
#pragma once

#include <cstddef>
#include <string>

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

// Creates name (replacing any old file), writes text with one write and
// closes it. Throws Error("Cannot create file <name>") when the file cannot
// be created (nothing written) and Error("Stream write error") when fewer
// bytes than text holds were written (the file is closed with what was
// written).
void WriteWholeFile(const std::string& name, const std::string& text);

}  // namespace tv
