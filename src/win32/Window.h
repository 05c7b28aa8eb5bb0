// Windows and controls: a top-level window with one trampoline window
// procedure, push buttons and the list box that holds the result list.
// Windows only.
#pragma once

#include <windows.h>

#include <string>

#include "base/Lines.h"
#include "win32/Handles.h"

namespace tv {

struct Rect {
    int left, top, width, height;
};

// A GDI font owned for the window's lifetime.
class Font : NonCopyable {
public:
    // face at the given character height in pixels, default character set.
    Font(const char* face, int pixelHeight);
    ~Font();
    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

// A top-level window. The derived class handles messages in HandleMessage;
// the window procedure finds it through the window's user data.
class BaseWindow : NonCopyable {
public:
    virtual ~BaseWindow();
    HWND Handle() const { return hwnd_; }
    Rect Bounds() const;
    // The bounds the window has when it is not minimized: a minimized window
    // is only an icon whose place and size mean nothing to keep.
    Rect RestoredBounds() const;
    void SetBounds(const Rect& r);
    void SetCaption(const std::string& caption);
    void SetCaption(const std::wstring& caption);

protected:
    // Registers the class once and creates the window, hidden.
    // Throws tv::Error with the system's message when creation fails.
    void Create(const char* className, const std::string& caption, const Rect& r, DWORD style);
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

// A child control; destroyed with its parent.
class Control : NonCopyable {
public:
    HWND Handle() const { return hwnd_; }

protected:
    void Create(HWND parent, int id, const char* className, const char* text, DWORD style,
                const Rect& r, HFONT font);
    HWND hwnd_ = nullptr;
};

class Button : public Control {
public:
    void Create(HWND parent, int id, const char* caption, const Rect& r, HFONT font);
};

// Single-selection, unsorted list box whose items are the result list.
class ListBox : public Control, public Lines {
public:
    void Create(HWND parent, int id, const Rect& r, int itemHeight, HFONT font);

    void Clear() override;
    void Append(const std::string& line) override;
    void InsertFront(const std::string& line) override;
    int Count() const override;
    std::string Get(int index) const override;
};

// Stops a window drawing for as long as it lives, then lets it draw and
// repaints it whole, scroll bar included, whether or not an error is passing.
// A visible list box otherwise repaints its scroll bar through the display
// on every line added, which costs more than finding the line. Long work
// opens it in its pauses, so that it is drawn when it changed or when
// Windows asks (restored, resized, uncovered).
class RedrawOff : NonCopyable {
public:
    // Paints what waits to be painted first, so the window shows as it is.
    explicit RedrawOff(HWND hwnd);
    ~RedrawOff();
    // Lets the window draw until Close; whole: all of it is drawn again.
    void Open(bool whole);
    void Close();
    // Told that window (this one, its parent or another) is about to paint:
    // when that covers any of this one while it is closed, opens it, whole.
    // Else Windows would take the place as painted: on Windows the parent
    // paints over it, under Wine it keeps what showed there before, or black.
    void BeforePaint(HWND window);

private:
    bool Meets(HWND window) const;
    HWND hwnd_;
    bool open_ = false;
};

}  // namespace tv
