// The clipboard: emptied, and its Unicode text read.
#include "tvdrive.h"

#include <iterator>

namespace tvdrive {
namespace {

// The clipboard's Unicode text as UTF-8 in text; "" when it holds some, else
// what is wrong.
std::string ReadClipboardText(std::string& text)
{
    // One program at a time can have the clipboard open, so failing here may pass. It is returned
    // as text, which lets the caller's Expect try again.
    if (!OpenClipboard(nullptr))
        return Printf("cannot open the clipboard (error %lu)", GetLastError());
    bool found = false;
    // The clipboard owns this handle: it is locked, copied from and unlocked, not freed, and all
    // of that happens before CloseClipboard.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            found = true;
            text.clear();
            // The length -1 makes the count include the closing null. For "abc" n is 4: text grows
            // to 4, is filled, then is cut to 3. Empty text gives n = 1, so text stays empty while
            // found is still true.
            const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                text.resize(static_cast<size_t>(n));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], n, nullptr, nullptr);
                text.resize(static_cast<size_t>(n - 1));
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found ? "" : "the clipboard holds no Unicode text";
}

// The clipboard's Unicode text as UTF-8, once it holds some: the keys that
// copy may still be on their way to the program when the step before ends.
std::string ClipboardText()
{
    std::string text;
    // The lambda fills text by reference, so the value returned is the one read by the try that
    // succeeded.
    Expect([&] { return ReadClipboardText(text); });
    return text;
}

const Step kSteps[] = {
    {"clear-clipboard", 0, 0,
     [](const Args&) {
         Expect([&]() -> std::string {
             if (!OpenClipboard(nullptr))
                 return Printf("cannot open the clipboard (error %lu)", GetLastError());
             // The result is kept until after CloseClipboard, so the clipboard is let go whether
             // or not it could be emptied.
             const BOOL emptied = EmptyClipboard();
             CloseClipboard();
             return emptied ? "" : "cannot empty the clipboard";
         });
     },
     "empty the clipboard"},
    {"expect-clipboard", 1, 1,
     [](const Args& a) {
         Expect([&]() -> std::string {
             std::string text;
             const std::string wrong = ReadClipboardText(text);
             if (!wrong.empty())
                 return wrong;
             return text == a[0]
                        ? ""
                        : "the clipboard holds " + Quote(text) + ", expected " + Quote(a[0]);
         });
     },
     "TEXT: the clipboard holds TEXT as Unicode text (TEXT in UTF-8)"},
    {"expect-clipboard-empty", 0, 0,
     [](const Args&) {
         Expect([&]() -> std::string {
             if (!OpenClipboard(nullptr))
                 return Printf("cannot open the clipboard (error %lu)", GetLastError());
             // Starting from 0 asks for the first format there is, so a bitmap or a file list
             // counts as content just as text does.
             const UINT format = EnumClipboardFormats(0);
             CloseClipboard();
             return format == 0 ? "" : Printf("the clipboard holds format %u", format);
         });
     },
     "the clipboard holds nothing"},
    {"dump-clipboard", 1, 1,
     [](const Args& a) {
         if (!WriteFileBytes(a[0], ClipboardText()))
             Fail("cannot write " + a[0]);
     },
     "FILE: write the clipboard's Unicode text to FILE in UTF-8 (relative to the output folder)"},
};

}  // namespace

Steps ClipboardSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
