// A GDI font, owned, and what the program measures with it. Windows only.
#pragma once

#include <windows.h>

#include <string>

#include "win32/Handles.h"

namespace tv {

class Font : NonCopyable {
public:
    // face at the given character height in pixels, default character set.
    // Where the system cannot make it, Get() is null and the controls keep
    // the system's font.
    Font(const char* face, int pixelHeight);
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    ~Font();
    HFONT Get() const { return font_; }

    // The height of a line of the face actually served, which for a bitmap
    // face is the nearest size it has, not always the one asked for.
    int CellHeight() const;
    // The width text takes in it, in pixels.
    int TextWidth(const std::string& text) const;

private:
    HFONT font_;
};

}  // namespace tv
