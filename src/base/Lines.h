// The result list as the subsystems see it: an ordered list of 8-bit text
// lines. The window's list box is the real one. Portable.
#pragma once

#include <string>

namespace tv {

class Lines {
public:
    virtual ~Lines() = default;
    virtual void Clear() = 0;
    // Append and Insert throw tv::Error("Unable to insert a line") when the
    // list refuses the line; the list is then unchanged.
    virtual void Append(const std::string& line) = 0;
    virtual void InsertFront(const std::string& line) = 0;
    // A file the walk lists by a line that, read as a path, names no file or
    // another one: a character the code page lacks ("?"), a form, a name
    // trimmed at its end. As Append, and a list that can keeps path beside
    // the line: the file's full path as the walk met it.
    virtual void AppendFound(const std::string& line, const std::wstring& path)
    {
        (void)path;
        Append(line);
    }
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
};

}  // namespace tv
