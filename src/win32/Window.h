// Windows and controls: a top-level window with one trampoline window
// procedure, push buttons and the list box that holds the result list.
// Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

#include "base/LineStore.h"
#include "base/Lines.h"
#include "base/Rect.h"
#include "win32/Handles.h"

namespace tv {

// A top-level window. The derived class handles messages in HandleMessage;
// the window procedure finds it through the window's user data.
class BaseWindow : NonCopyable {
public:
    virtual ~BaseWindow();
    HWND Handle() const { return hwnd_; }
    Rect Bounds() const;
    // The bounds the window has when it is neither minimized nor maximized:
    // a minimized window is only an icon, a maximized one the screen's size,
    // and neither is the size the user gave it.
    Rect RestoredBounds() const;
    void SetBounds(const Rect& r);
    void SetCaption(const std::string& caption);
    void SetCaption(const std::wstring& caption);

protected:
    // Registers the class once and creates the window, hidden.
    // Throws tv::Error with the system's message when creation fails.
    void Create(const char* className, const std::string& caption, const Rect& r, DWORD style,
                DWORD exStyle);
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
    // Moves and sizes it in its parent's client area.
    void Place(const Rect& r);
    void SetFont(HFONT font);

protected:
    void Create(HWND parent, int id, const char* className, const char* text, DWORD style,
                const Rect& r, HFONT font);
    HWND hwnd_ = nullptr;
};

class Button : public Control {
public:
    void Create(HWND parent, int id, const char* caption, const Rect& r, HFONT font);
    // Drawn as the default button (the one Enter presses) or as a plain one.
    void ShowAsDefault(bool isDefault);
};

// Single-selection, unsorted list box whose items are the result list. The
// lines are kept as they were given, byte for byte, and read back so; the
// list box shows them as the system reads them in the ANSI code page, which
// may differ (a lone lead byte, a mark the code page lacks), and is never
// read back.
class ListBox : public Control, public Lines {
public:
    // Its parent is sent WM_VKEYTOITEM for each key pressed in it. Its
    // scroll thumb lands where it is let go at any number of lines.
    void Create(HWND parent, int id, const Rect& r, HFONT font);
    void SetItemHeight(int height);
    // The selected line's index, or -1 when none is selected.
    int Selected() const;
    void Select(int index);
    // The line at a point of its client area, or -1 when none is there.
    int LineAt(POINT client) const;
    // Where the line is shown, in screen coordinates; false when it is
    // scrolled out of sight.
    bool LineOnScreen(int index, RECT& r) const;

    void Clear() override;
    void Append(const std::string& line) override;
    // Keeps path too, for PathOf.
    void AppendFound(const std::string& line, const std::wstring& path) override;
    void InsertFront(const std::string& line) override;
    int Count() const override;
    std::string Get(int index) const override;
    // The real path of the file a line stands for, where the walk gave one
    // (AppendFound); else empty.
    std::wstring PathOf(int index) const;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandOn(UINT msg, LPARAM text);
    void MakeRoom(size_t lineSize);

    LineStore found_;
    // The paths AppendFound kept, by the line's place among the lines but
    // those inserted at the front, which move every line down one.
    std::unordered_map<size_t, std::wstring> paths_;
    size_t front_ = 0;  // lines inserted at the front since it was emptied
    int lines_ = 0;     // lines added since it was emptied
    int room_ = 0;      // lines its storage holds before it must grow
    size_t bytes_ = 0;  // their text, to size the room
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
