/*
 * Converts the 96-DPI design to pixels at another scale and fits the window to the screen. Scaling
 * both ways and the font height go through MulDivRound, which multiplies in 64 bits so that the
 * product cannot overflow. Nothing here keeps state, so the caller passes the scale and the font's
 * measures each time.
 */
#include "app/Layout.h"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

// value * num / den rounded to the nearest integer, halves away from zero.
int MulDivRound(int value, int num, int den)
{
    const int64_t product = static_cast<int64_t>(value) * num;
    const int64_t half = den / 2;
    // Integer division drops the fraction, so a negative product is negated, rounded and negated
    // back: 2 at 120 DPI is 288 / 96 = 3, and -2 gives -3.
    const int64_t q = product >= 0 ? (product + half) / den : -((-product + half) / den);
    return static_cast<int>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Exit's bottom edge and the list's left edge.
const int kLastButtonBottom = kExitButton.bounds.top + kExitButton.bounds.height;
const int kListLeft = kList.bounds.left;

}  // namespace

int Scale(int value, int dpi) { return MulDivRound(value, dpi, kDesignDpi); }

// A dpi of zero would divide by zero, so the value then stays as it is.
int Unscale(int value, int dpi) { return dpi > 0 ? MulDivRound(value, kDesignDpi, dpi) : value; }

tv::Rect Scale(const tv::Rect& r, int dpi)
{
    return {Scale(r.left, dpi), Scale(r.top, dpi), Scale(r.width, dpi), Scale(r.height, dpi)};
}

tv::Rect Unscale(const tv::Rect& r, int dpi)
{
    return {Unscale(r.left, dpi), Unscale(r.top, dpi), Unscale(r.width, dpi),
            Unscale(r.height, dpi)};
}

int FontPixelHeight(int dpi) { return MulDivRound(kFontPoints, dpi, 72); }

int ItemHeight(int dpi, int cellHeight) { return std::max(Scale(kItemHeight, dpi), cellHeight); }

int ButtonWidth(int designWidth, int captionWidth, int dpi)
{
    return std::max(Scale(designWidth, dpi), captionWidth + Scale(kCaptionMargin, dpi));
}

// Enough of the list to show that it is there and where its lines begin.
tv::Size MinimumClient(int dpi)
{
    return {Scale(kListLeft + 64, dpi), Scale(kLastButtonBottom + 8, dpi)};
}

tv::Size FitSize(tv::Size wanted, tv::Size minimum, tv::Size workArea)
{
    const auto fit = [](int want, int least, int room) {
        // The minimum is applied last and wins over a smaller work area: 684 wanted, 600 of room
        // and 620 least give 620.
        return std::max(std::min(want, room), least);
    };
    return {fit(wanted.width, minimum.width, workArea.width),
            fit(wanted.height, minimum.height, workArea.height)};
}

tv::Rect ShownBounds(tv::Size size, tv::Size minimum, tv::Size workArea, tv::Size screen)
{
    const tv::Size fit = FitSize(size, minimum, workArea);
    return {std::max((screen.width - fit.width) / 2, 0),
            std::max((screen.height - fit.height) / 2, 0), fit.width, fit.height};
}

}  // namespace app
