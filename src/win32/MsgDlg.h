// The modal message dialog. Windows only.
#pragma once

#include <string>

namespace tv {

// Shows text in a modal box captioned with the application title, with one
// OK button, centred on the screen; returns when it is closed.
void ShowMessage(const std::string& text);

}  // namespace tv
