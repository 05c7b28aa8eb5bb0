/*
 * Holds the report's fixed texts; the adjacent literals of the header join into one.
 */
#include "report/Codes.h"

#include "base/Product.h"

namespace report {

const char kHeaderLine[] =
    TV_NAME_AND_VERSION " - Additional Security Risks - These are not necessarily bad";
const char kEndLine[] = " ----- EOF ----- ";
const char kSaveFileName[] = "tvfiles.txt";

}  // namespace report
