// The clipboard. Windows only.
#pragma once

#include <windows.h>

#include <string>

namespace tv {

// Puts text on the clipboard as Unicode text, in place of what it held;
// owner is the window that owns it from then on. Throws tv::Error with the
// system's message when the clipboard cannot be opened (another program
// holds it open) or takes nothing; the clipboard then keeps what it held.
void CopyToClipboard(HWND owner, const std::wstring& text);

}  // namespace tv
