/*
 * Owns a GDI font and measures with it in a short-lived memory device context. Each measurement
 * makes its own Measuring, which selects the font and undoes that at the end of the call. A
 * measurement that fails gives 0 and does not throw.
 */
#include "win32/Font.h"

#include <utility>

namespace tv {

namespace {

// A memory device context with the font selected, to measure with.
class Measuring : NonCopyable {
public:
    explicit Measuring(HFONT font) : dc_(::CreateCompatibleDC(nullptr))
    {
        if (dc_ != nullptr && font != nullptr)
            old_ = ::SelectObject(dc_, font);
    }
    ~Measuring()
    {
        if (dc_ == nullptr)
            return;
        // The font must be out of the context before its owner deletes it, as GDI does not delete
        // a selected font.
        if (old_ != nullptr)
            ::SelectObject(dc_, old_);
        ::DeleteDC(dc_);
    }
    // Null also when the font could not be selected, so that the context's default font is not
    // measured by mistake.
    HDC Get() const { return old_ != nullptr ? dc_ : nullptr; }

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace

// The minus sign asks for character height; a positive value would mean cell height, which
// includes internal leading.
Font::Font(const char* face, int pixelHeight)
    : font_(::CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, face))
{
}

Font::Font(Font&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept
{
    // Assigning a font to itself would otherwise delete the handle and then keep it.
    if (this != &other) {
        if (font_ != nullptr)
            ::DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

Font::~Font()
{
    if (font_ != nullptr)
        ::DeleteObject(font_);
}

int Font::CellHeight() const
{
    const Measuring m(font_);
    TEXTMETRICA tm = {};
    return m.Get() != nullptr && ::GetTextMetricsA(m.Get(), &tm) ? static_cast<int>(tm.tmHeight)
                                                                 : 0;
}

int Font::TextWidth(const std::string& text) const
{
    const Measuring m(font_);
    SIZE size = {};
    return m.Get() != nullptr && ::GetTextExtentPoint32A(m.Get(), text.c_str(),
                                                         static_cast<int>(text.size()), &size)
               ? static_cast<int>(size.cx)
               : 0;
}

}  // namespace tv
