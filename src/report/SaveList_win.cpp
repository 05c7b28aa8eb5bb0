/*
 * Streams the list into a replacing file, committing only after WriteList has returned.
 */
#include "report/SaveList_win.h"

#include "report/Report.h"
#include "win32/FileIO.h"

namespace report {

void SaveList(const tv::Lines& list)
{
    tv::ReplacingFile file(kSaveFileName);
    WriteList(list, file);
    file.Commit();
}

}  // namespace report
