/*
 * Streams the list line by line into kSaveFileName, then closes it.
 */
#include "report/Report.h"
#include "win32/TextFile.h"

namespace report {

void SaveList(const tv::Lines& list)
{
    tv::OutFile file(kSaveFileName);
    WriteList(list, file);
    file.Close();
}

}  // namespace report
