#include "report/Report.h"
#include "win32/TextFile.h"

namespace report {

void SaveList(const tv::Lines& list)
{
    tv::WriteWholeFile(kSaveFileName, JoinLines(list));
}

}  // namespace report
