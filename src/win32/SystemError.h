// What a Windows error number reads as: the one place that turns one into
// the program's error. Windows only.
#pragma once

#include "base/Error.h"

namespace tv {

// Reading or writing a file failed: "File access denied" for 5, the usual
// short text for a few other well-known numbers, and "I/O error N" for the
// rest.
Error InOutError(unsigned long code);

// Any other call failed: the system's own message for the number.
Error SystemError(unsigned long code);

}  // namespace tv
