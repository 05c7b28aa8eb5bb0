// The window as designed, in pixels at 96 pixels per inch, and the same
// design at another display scale: every place and size scaled, the list's
// rows never lower than the font served, the buttons never narrower than
// their captions. The window places what is here and nothing else.
// Portable: the font's measures are given.
#pragma once

#include "base/Product.h"
#include "base/Rect.h"

namespace app {

const int kDesignDpi = 96;

// The window's design bounds (outer size).
const tv::Rect kWindowDesign = {217, 163, 684, 316};

// Its caption, and what it says once the user has stopped a scan.
inline constexpr char kWindowCaption[] = TV_NAME_AND_VERSION " - Additional Security Risks ";
inline constexpr char kStoppedCaption[] =
    TV_NAME_AND_VERSION " - Additional Security Risks - scan stopped";

// A control as designed: its caption and its bounds in the client area.
struct ControlDesign {
    const char* caption;
    tv::Rect bounds;
};

// The controls, in tab order.
inline constexpr ControlDesign kSearchButton = {"Search For Files", {20, 24, 101, 25}};
inline constexpr ControlDesign kList = {"", {152, 8, 497, 265}};
inline constexpr ControlDesign kSaveButton = {"Save List to File", {24, 80, 97, 25}};
inline constexpr ControlDesign kExitButton = {"Exit", {32, 160, 75, 25}};

// "MS Sans Serif", 8 point: 11 pixels high at 96 pixels per inch.
const char kFontFace[] = "MS Sans Serif";
const int kFontPoints = 8;

// The list's rows as designed.
const int kItemHeight = 13;

// The least room the design leaves beside a caption on its button ("Save
// List to File": 75 pixels of text on a button 97 wide).
const int kCaptionMargin = 22;

// value, pixels at 96 DPI, at dpi: rounded to the nearest pixel, halves away
// from zero, as MulDiv rounds.
int Scale(int value, int dpi);
// A value at dpi back in pixels at 96 DPI. For dpi of 96 and up,
// Unscale(Scale(v, dpi), dpi) == v: what is stored comes back unchanged.
int Unscale(int value, int dpi);
tv::Rect Scale(const tv::Rect& r, int dpi);
tv::Rect Unscale(const tv::Rect& r, int dpi);

// The character height (pixels) of the font at dpi: 11 at 96.
int FontPixelHeight(int dpi);

// The list's row height: the design's, scaled, or the cell of the font
// actually served (cellHeight) when that is taller.
int ItemHeight(int dpi, int cellHeight);

// A button's width: its design width scaled, or its caption's width in the
// font served with the design's margin when that is wider.
int ButtonWidth(int designWidth, int captionWidth, int dpi);

// The smallest client area: the three buttons and the top of the list.
tv::Size MinimumClient(int dpi);

// The window's outer size at the start: as stored, cut to the work area so
// that the whole window fits on the screen, and not below minimum.
tv::Size FitSize(tv::Size wanted, tv::Size minimum, tv::Size workArea);

// Where the window is shown at the start, given its size then (the design's
// or the one stored, at its scale): that size fitted (FitSize), centred on
// the screen, left = (screen width - width) / 2 and top likewise, each at
// least 0.
tv::Rect ShownBounds(tv::Size size, tv::Size minimum, tv::Size workArea, tv::Size screen);

}  // namespace app
