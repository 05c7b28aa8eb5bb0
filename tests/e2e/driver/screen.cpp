// The screen as it shows: pictures of the window saved as BMP files, and a
// control's client area checked for being blank.
#include "tvdrive.h"

#include <algorithm>
#include <iterator>

namespace tvdrive {
namespace {

// A rectangle of the screen as it shows, one 0xRRGGBB value per pixel, top
// row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
};

Picture Capture(const RECT& r)
{
    Picture p;
    p.width = std::max(0L, r.right - r.left);
    p.height = std::max(0L, r.bottom - r.top);
    if (p.width == 0 || p.height == 0)
        return p;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp != nullptr) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        const DWORD* px = static_cast<const DWORD*>(bits);
        p.pixels.assign(px, px + static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        for (DWORD& v : p.pixels)
            v &= 0xFFFFFF;
        SelectObject(mem, old);
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return p;
}

// A picture as a 24-bit BMP file.
bool WriteBmp(const std::string& path, const Picture& p)
{
    const DWORD stride = (static_cast<DWORD>(p.width) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(p.height);
    BITMAPFILEHEADER bfh = {};
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = p.width;
    bih.biHeight = p.height;  // bottom-up rows, as the file stores them
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = bfh.bfOffBits + size;
    std::string data(reinterpret_cast<const char*>(&bfh), sizeof bfh);
    data.append(reinterpret_cast<const char*>(&bih), sizeof bih);
    std::string row(stride, '\0');
    for (int y = p.height; y-- > 0;) {
        for (int x = 0; x < p.width; ++x) {
            const DWORD v = p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) +
                                     static_cast<size_t>(x)];
            row[static_cast<size_t>(x) * 3] = static_cast<char>(v & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((v >> 8) & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>((v >> 16) & 0xFF);
        }
        data += row;
    }
    return WriteFileBytes(path, data);
}

// The window as it shows on the screen, as a BMP file.
std::string Screenshot(HWND w, const std::string& path)
{
    RECT r;
    if (!GetWindowRect(w, &r))
        return "the window is gone";
    return WriteBmp(path, Capture(r)) ? "" : "cannot write " + path;
}

// The client area of a control shows nothing but the window colour: nothing
// drawn in it, nothing left of earlier drawing, and not the black of a place
// never painted. "" when it does; else what it shows, and the picture saved.
std::string NotBlank(HWND h, const std::string& file)
{
    RECT r;
    GetClientRect(h, &r);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    const Picture p = Capture(r);
    if (!file.empty())
        WriteBmp(file, p);
    const COLORREF c = GetSysColor(COLOR_WINDOW);
    const DWORD want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    size_t others = 0, black = 0;
    for (DWORD v : p.pixels) {
        others += v != want;
        black += v == 0 && v != want;
    }
    if (p.pixels.empty())
        return "the control has no client area";
    if (others == 0)
        return "";
    // Text is black too; a place never painted is black all over.
    return Printf(
        "%u of the %u pixels of its client area are not the window colour %06lX, %u of them black: "
        "%s%s",
        static_cast<unsigned>(others), static_cast<unsigned>(p.pixels.size()),
        static_cast<unsigned long>(want), static_cast<unsigned>(black),
        black * 2 > p.pixels.size() ? "not painted" : "something is drawn there",
        file.empty() ? "" : (" (picture in " + file + ")").c_str());
}

const Step kSteps[] = {
    {"screenshot", 1, 1,
     [](const Args& a) {
         const std::string error = Screenshot(Main(Cur()), a[0]);
         if (!error.empty())
             Fail(error);
     },
     "FILE: save the window as it shows on the screen, as a BMP file (relative to the output "
     "folder)"},
    {"expect-blank", 1, 2,
     [](const Args& a) {
         HWND h = Control(Main(Cur()), a[0]);
         Expect([&] { return NotBlank(h, a.size() > 1 ? a[1] : std::string()); });
     },
     "CONTROL [FILE]: the control's client area shows on the screen in the window colour alone "
     "(nothing drawn, "
     "nothing left over, not black); FILE keeps the picture (BMP, relative to the output folder)"},
};

}  // namespace

Steps ScreenSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
