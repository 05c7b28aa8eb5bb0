#include <gtest/gtest.h>

#include "app/Layout.h"

namespace {

// What is stored in 96-DPI pixels comes back unchanged at every scale from
// 100% up, and the design itself is exact at 96 DPI.
TEST(Layout, StoredPixelsSurviveEveryScale)
{
    for (int dpi : {96, 120, 144, 168, 192, 240, 288, 480}) {
        SCOPED_TRACE(dpi);
        for (int v = -5000; v <= 5000; ++v)
            ASSERT_EQ(app::Unscale(app::Scale(v, dpi), dpi), v);
    }
    const tv::Rect design = app::Scale(app::kWindowDesign, 96);
    EXPECT_EQ(design.width, 684);
    EXPECT_EQ(design.height, 316);
}

TEST(Layout, ScalesAsMulDivRounds)
{
    struct Case {
        int value, dpi, scaled;
    };
    const Case cases[] = {
        {684, 120, 855},  {316, 120, 395}, {684, 144, 1026}, {316, 144, 474},
        {684, 192, 1368}, {13, 120, 16},   {13, 144, 20},    {25, 120, 31},  // 31.25
        {22, 120, 28},    {-3, 120, -4},   {1, 144, 2},      {0, 192, 0},    // halves away from 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::Scale(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

// 8 point at each scale; the rows follow the font Windows actually serves
// (a bitmap face comes in a few sizes only), never lower than its cell.
TEST(Layout, RowsAreNeverLowerThanTheFontServed)
{
    struct Case {
        int dpi, fontHeight, cell, item;
    };
    const Case cases[] = {
        {96, 11, 13, 13},  // the design
        {120, 13, 16, 16},
        {144, 16, 20, 20},  // 18 scaled, but the face served has a 20-pixel cell
        {192, 21, 20, 26},  // the largest bitmap size is lower than the scaled row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(app::FontPixelHeight(c.dpi), c.fontHeight);
        EXPECT_EQ(app::ItemHeight(c.dpi, c.cell), c.item);
    }
}

// Caption widths as Wine's MS Sans Serif measures them.
TEST(Layout, ButtonsHoldTheirCaptionsWithTheDesignsMargin)
{
    struct Case {
        const char* button;
        int design, caption, dpi, width;
    };
    const Case cases[] = {
        {"Search For Files", 101, 76, 96, 101},
        {"Save List to File", 97, 75, 96, 97},  // exactly the margin
        {"Exit", 75, 17, 96, 75},
        {"Save List to File", 97, 94, 120, 122},  // 121 scaled: one short
        {"Search For Files", 101, 98, 120, 126},
        {"Save List to File", 97, 112, 144, 146},
        {"Save List to File", 97, 112, 192, 194},
        {"a caption twice as wide", 97, 150, 96, 172},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ButtonWidth(c.design, c.caption, c.dpi), c.width)
            << c.button << " at " << c.dpi;
}

TEST(Layout, TheWindowFitsTheWorkAreaAndKeepsItsControls)
{
    struct Case {
        const char* why;
        tv::Size wanted, minimum, work, fit;
    };
    const Case cases[] = {
        {"as stored", {684, 316}, {230, 220}, {1024, 738}, {684, 316}},
        {"too large: cut to the work area", {5000, 4000}, {230, 220}, {1024, 738}, {1024, 738}},
        {"too wide only", {1300, 316}, {230, 220}, {1024, 738}, {1024, 316}},
        {"a bare title bar", {1, 1}, {230, 220}, {1024, 738}, {230, 220}},
        {"a screen smaller than the minimum", {684, 316}, {230, 220}, {200, 150}, {230, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const tv::Size got = app::FitSize(c.wanted, c.minimum, c.work);
        EXPECT_EQ(got.width, c.fit.width);
        EXPECT_EQ(got.height, c.fit.height);
    }
    // Then centred on the screen, by integer division, never off its top or
    // left edge.
    const tv::Rect shown = app::ShownBounds({684, 316}, {230, 220}, {1025, 739}, {1025, 769});
    EXPECT_EQ(shown.left, 170);
    EXPECT_EQ(shown.top, 226);
    EXPECT_EQ(shown.width, 684);
    const tv::Rect whole = app::ShownBounds({5000, 4000}, {230, 220}, {1025, 739}, {1025, 769});
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.top, 15);
    EXPECT_EQ(whole.height, 739);
    EXPECT_EQ(app::ShownBounds({684, 316}, {230, 220}, {200, 150}, {200, 150}).left, 0);

    const tv::Size least = app::MinimumClient(96);
    EXPECT_GT(least.width, 152);   // some of the list
    EXPECT_GT(least.height, 185);  // all of Exit
}

}  // namespace
