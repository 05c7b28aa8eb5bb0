// A rectangle as the window system places things: left, top and size, in
// pixels. Portable.
#pragma once

namespace tv {

struct Rect {
    int left, top, width, height;
};

struct Size {
    int width, height;
};

}  // namespace tv
