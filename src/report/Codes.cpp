#include "report/Codes.h"

namespace report {

const char kHeaderLine[] =
    "Tarvolen 2.5 - Additional Security Risks - These are not necessarily bad";
const char kEndLine[] = " ----- EOF ----- ";
const char kSaveFileName[] = "tvfiles.txt";

}  // namespace report
