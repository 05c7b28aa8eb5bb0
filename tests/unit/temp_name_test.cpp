#include <gtest/gtest.h>

#include "base/TempName.h"

namespace {

// A save clears the files earlier saves left beside the list: exactly the
// names a save makes, and nothing that merely looks like one.
TEST(TempName, OnlyTheNamesASaveMakesAreTakenForItsOwn)
{
    EXPECT_EQ(tv::TempName(L"tvfiles.txt", 0x0123456789abcdefULL), L"tvfiles.txt.89abcdef.tmp");
    EXPECT_EQ(tv::TempName(L"tvfiles.txt", 0), L"tvfiles.txt.00000000.tmp");
    for (uint64_t random : {0ULL, 1ULL, 0xffffffffULL, 0xdeadbeef12345678ULL})
        EXPECT_TRUE(tv::IsTempName(tv::TempName(L"tvfiles.txt", random), L"tvfiles.txt"));

    struct Case {
        const wchar_t* name;
        bool taken;
    };
    const Case cases[] = {
        {L"tvfiles.txt.0a1b2c3d.tmp", true},
        {L"tvfiles.txt.0A1B2C3D.tmp", false},   // never written in capitals
        {L"tvfiles.txt.0a1b2c3.tmp", false},    // seven digits
        {L"tvfiles.txt.0a1b2c3d4.tmp", false},  // nine
        {L"tvfiles.txt.0a1b2c3g.tmp", false},   // not hex
        {L"tvfiles.txt.0a1b2c3d.tmp.txt", false},
        {L"tvfiles.txt.0a1b2c3d.TMP", false},
        {L"tvfiles.txt0a1b2c3d.tmp", false},
        {L"other.txt.0a1b2c3d.tmp", false},
        {L"xtvfiles.txt.0a1b2c3d.tmp", false},
        {L"tvfiles.txt..tmp", false},
        {L"tvfiles.txt", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::IsTempName(c.name, L"tvfiles.txt"), c.taken) << "row " << (&c - cases);
}

}  // namespace
