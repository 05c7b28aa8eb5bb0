// Saving the list to its file, with the system's file calls. Windows only;
// the text is laid out by the portable Report.h.
#pragma once

#include "base/Lines.h"

namespace report {

// Writes the list to kSaveFileName in the working folder (see tv::ReplacingFile
// for its errors).
void SaveList(const tv::Lines& list);

}  // namespace report
