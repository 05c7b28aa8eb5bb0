/*
 * Copies the text into a movable global block before opening the clipboard, so a failed allocation
 * or lock leaves the clipboard alone. Two scope guards then clean up when a later step throws: one
 * closes the clipboard, the other frees the block unless it was handed over.
 */
#include "win32/Clipboard.h"

#include <cstring>

#include "win32/Handles.h"
#include "win32/SystemError.h"

namespace tv {

namespace {

// The clipboard, open for as long as it lives.
class OpenClipboard : NonCopyable {
public:
    explicit OpenClipboard(HWND owner)
    {
        if (!::OpenClipboard(owner))
            throw SystemError(::GetLastError());
    }
    ~OpenClipboard() { ::CloseClipboard(); }
};

// Movable global memory, freed unless the clipboard has taken it.
class GlobalMemory : NonCopyable {
public:
    explicit GlobalMemory(size_t bytes) : h_(::GlobalAlloc(GMEM_MOVEABLE, bytes))
    {
        if (h_ == nullptr)
            throw SystemError(::GetLastError());
    }
    ~GlobalMemory()
    {
        if (h_ != nullptr)
            ::GlobalFree(h_);
    }
    HGLOBAL Get() const { return h_; }
    HGLOBAL Release()
    {
        HGLOBAL h = h_;
        h_ = nullptr;
        return h;
    }

private:
    HGLOBAL h_;
};

}  // namespace

void CopyToClipboard(HWND owner, const std::wstring& text)
{
    // The terminating null is copied too, as CF_UNICODETEXT requires: "abc" takes (3 + 1) * 2 = 8
    // bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    GlobalMemory memory(bytes);
    void* at = ::GlobalLock(memory.Get());
    if (at == nullptr)
        throw SystemError(::GetLastError());
    std::memcpy(at, text.c_str(), bytes);
    ::GlobalUnlock(memory.Get());

    const OpenClipboard clipboard(owner);
    if (!::EmptyClipboard() || ::SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr)
        throw SystemError(::GetLastError());
    // Once SetClipboardData succeeds the system owns the block, so the destructor must not free
    // it.
    memory.Release();
}

}  // namespace tv
