#include "win32/Window.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "win32/AnsiText.h"
#include "win32/App.h"
#include "win32/SystemError.h"

namespace tv {

namespace {

const char kInsertFailed[] = "Unable to insert a line";

}  // namespace

RedrawOff::RedrawOff(HWND hwnd) : hwnd_(hwnd)
{
    ::UpdateWindow(hwnd_);
    ::SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
}

RedrawOff::~RedrawOff()
{
    ::SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

void RedrawOff::Open(bool whole)
{
    if (!open_)
        ::SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    open_ = true;
    if (whole)
        ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

void RedrawOff::Close()
{
    if (open_)
        ::SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    open_ = false;
}

void RedrawOff::BeforePaint(HWND window)
{
    if (!open_ && Meets(window))
        Open(true);
}

bool RedrawOff::Meets(HWND window) const
{
    if (window == hwnd_)
        return true;
    HWND parent = ::GetParent(hwnd_);
    RECT asked, mine, both;
    if (window != parent || !::GetUpdateRect(parent, &asked, FALSE) ||
        !::GetWindowRect(hwnd_, &mine))
        return false;
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&mine), 2);
    return ::IntersectRect(&both, &asked, &mine) != FALSE;
}

BaseWindow::~BaseWindow()
{
    if (hwnd_ != nullptr) {
        ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
    }
}

void BaseWindow::Create(const char* className, const std::string& caption, const Rect& r,
                        DWORD style, DWORD exStyle)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExA(::GetModuleHandleA(nullptr), className, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Procedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        // The program's icon (resource 1), in the sizes the system draws
        // the title bar's and the taskbar's at.
        const auto icon = [&](int width, int height) {
            return static_cast<HICON>(::LoadImageA(wc.hInstance, MAKEINTRESOURCEA(1), IMAGE_ICON,
                                                   ::GetSystemMetrics(width),
                                                   ::GetSystemMetrics(height), LR_SHARED));
        };
        wc.hIcon = icon(SM_CXICON, SM_CYICON);
        wc.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        if (::RegisterClassExA(&wc) == 0)
            throw SystemError(::GetLastError());
    }
    if (::CreateWindowExA(exStyle, className, caption.c_str(), style, r.left, r.top, r.width,
                          r.height, nullptr, nullptr, ::GetModuleHandleA(nullptr), this) == nullptr)
        throw SystemError(::GetLastError());
}

LRESULT CALLBACK BaseWindow::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    BaseWindow* self;
    if (msg == WM_NCCREATE) {
        self = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<BaseWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // No exception may cross into the system's code that called us: one
    // that a handler let escape is shown by the error report here, and the
    // message counts as handled.
    LRESULT result = 0;
    Application::Guard([&] { result = self->HandleMessage(msg, wParam, lParam); });
    return result;
}

LRESULT BaseWindow::Default(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcA(hwnd_, msg, wParam, lParam);
}

Rect BaseWindow::Bounds() const
{
    RECT r = {};
    ::GetWindowRect(hwnd_, &r);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect BaseWindow::RestoredBounds() const
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if ((!::IsIconic(hwnd_) && !::IsZoomed(hwnd_)) || !::GetWindowPlacement(hwnd_, &placement))
        return Bounds();
    const RECT& r = placement.rcNormalPosition;
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void BaseWindow::SetCaption(const std::string& caption)
{
    ::SetWindowTextA(hwnd_, caption.c_str());
}

void BaseWindow::SetCaption(const std::wstring& caption)
{
    ::SetWindowTextW(hwnd_, caption.c_str());
}

void BaseWindow::SetBounds(const Rect& r)
{
    ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Create(HWND parent, int id, const char* className, const char* text, DWORD style,
                     const Rect& r, HFONT font)
{
    hwnd_ = ::CreateWindowExA(
        0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width, r.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
    if (hwnd_ == nullptr)
        throw SystemError(::GetLastError());
    ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void Control::Place(const Rect& r)
{
    ::SetWindowPos(hwnd_, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetFont(HFONT font)
{
    ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Button::Create(HWND parent, int id, const char* caption, const Rect& r, HFONT font)
{
    Control::Create(parent, id, "BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, r, font);
}

void Button::ShowAsDefault(bool isDefault)
{
    ::SendMessageA(hwnd_, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

namespace {

// The system's list box window procedure, which ListBox::Procedure hands
// every message on to: one for every list box.
WNDPROC g_listProcedure = nullptr;

}  // namespace

void ListBox::Create(HWND parent, int id, const Rect& r, HFONT font)
{
    Control::Create(parent, id, "LISTBOX", "",
                    WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        LBS_WANTKEYBOARDINPUT,
                    r, font);
    g_listProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
}

// Wine's list box takes the dragged thumb's place from the message's 16
// bits, which wrap past 65,535 lines (the list jumps back on letting go):
// the place is taken from the scroll bar itself, in 32 bits.
LRESULT CALLBACK ListBox::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_VSCROLL &&
        (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(hwnd, SB_VERT, &info)) {
            ::CallWindowProcA(g_listProcedure, hwnd, LB_SETTOPINDEX,
                              static_cast<WPARAM>(info.nTrackPos), 0);
            return 0;
        }
    }
    return ::CallWindowProcA(g_listProcedure, hwnd, msg, wParam, lParam);
}

// After the font: a new font sets the rows to its own height.
void ListBox::SetItemHeight(int height)
{
    ::SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
}

int ListBox::Selected() const
{
    const LRESULT at = ::SendMessageA(hwnd_, LB_GETCURSEL, 0, 0);
    return at == LB_ERR ? -1 : static_cast<int>(at);
}

void ListBox::Select(int index) { ::SendMessageA(hwnd_, LB_SETCURSEL, index, 0); }

// From the top line and the rows' height: LB_ITEMFROMPOINT tells only the
// first 65,536 lines apart.
int ListBox::LineAt(POINT client) const
{
    RECT area;
    const LRESULT top = ::SendMessageA(hwnd_, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = ::SendMessageA(hwnd_, LB_GETITEMHEIGHT, 0, 0);
    if (top == LB_ERR || height <= 0 || !::GetClientRect(hwnd_, &area) ||
        !::PtInRect(&area, client))
        return -1;
    const long long line = top + client.y / height;
    return line < Count() ? static_cast<int>(line) : -1;
}

bool ListBox::LineOnScreen(int index, RECT& r) const
{
    RECT client;
    if (::SendMessageA(hwnd_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)) == LB_ERR ||
        !::GetClientRect(hwnd_, &client) || r.bottom <= 0 || r.top >= client.bottom)
        return false;
    ::MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return true;
}

// Emptied, its storage goes with the lines.
void ListBox::Clear()
{
    ::SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
    found_.Clear();
    paths_ = std::unordered_map<size_t, std::wstring>();
    front_ = 0;
    lines_ = 0;
    room_ = 0;
    bytes_ = 0;
}

// The list box grows its storage a few lines at a time, copying it whole
// each time, which makes a long list take ever longer per line: it is given
// room ahead of need, doubling, so a line costs the same at any length.
// Where it cannot have the room, it grows as it would have.
void ListBox::MakeRoom(size_t lineSize)
{
    bytes_ += lineSize + 1;
    if (lines_ < room_)
        return;
    const int more = lines_ < 1024 ? 1024 : lines_;
    // For the text too, at the lines' mean length so far: a hosts line can
    // be the size of the file, and is no measure of the others.
    const size_t mean = std::min<size_t>(bytes_ / static_cast<size_t>(lines_ + 1) + 1, 1024);
    const size_t text = std::min<size_t>(mean * static_cast<size_t>(more), 0x40000000);
    ::SendMessageA(hwnd_, LB_INITSTORAGE, static_cast<WPARAM>(more), static_cast<LPARAM>(text));
    room_ = lines_ + more;
}

namespace {

// What the list box shows of a line: at most its first 128 KB, longer than
// any path (32,767 characters of up to 3 bytes), so that a hosts line as
// long as the file is not held a second time, as wide text; the screen cuts
// a line far sooner.
const size_t kShownBytes = 128 * 1024;

class ShownText {
public:
    explicit ShownText(const std::string& line)
    {
        const size_t size = AnsiCharsWithin(line.data(), line.size(), kShownBytes);
        if (size < line.size())
            cut_.assign(line, 0, size);
        text_ = size < line.size() ? cut_.c_str() : line.c_str();
    }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(text_); }

private:
    std::string cut_;
    const char* text_;
};

// Memory that runs out for the kept lines is the list refusing a line, as
// when the list box itself has no room left: memory the allocator could not
// give, or more than a string or a vector can hold at all.
template <class Keep>
void KeepLine(Keep keep)
{
    try {
        keep();
    } catch (const std::bad_alloc&) {
        throw Error(kInsertFailed);
    } catch (const std::length_error&) {
        throw Error(kInsertFailed);
    }
}

}  // namespace

void ListBox::Append(const std::string& line)
{
    KeepLine([&] { found_.Append(line); });
    MakeRoom(line.size());
    const LRESULT at = HandOn(LB_ADDSTRING, ShownText(line).Param());
    if (at == LB_ERR || at == LB_ERRSPACE) {
        found_.DropLast();
        throw Error(kInsertFailed);
    }
    ++lines_;
}

// The path is kept first, so that a line is never listed without it.
void ListBox::AppendFound(const std::string& line, const std::wstring& path)
{
    const size_t key = found_.Count() - front_;
    KeepLine([&] { paths_[key] = path; });
    try {
        Append(line);
    } catch (...) {
        paths_.erase(key);
        throw;
    }
}

void ListBox::InsertFront(const std::string& line)
{
    KeepLine([&] { found_.InsertFront(line); });
    MakeRoom(line.size());
    const LRESULT at = HandOn(LB_INSERTSTRING, ShownText(line).Param());
    if (at == LB_ERR || at == LB_ERRSPACE) {
        found_.DropFirst();
        throw Error(kInsertFailed);
    }
    ++lines_;
    ++front_;
}

// A line is handed to the system's list box itself, past ListBox::Procedure,
// which is there for the scroll bar's messages: so a list of a million
// finds costs no more a line than it did.
LRESULT ListBox::HandOn(UINT msg, LPARAM text)
{
    return ::CallWindowProcA(g_listProcedure, hwnd_, msg, 0, text);
}

int ListBox::Count() const { return static_cast<int>(found_.Count()); }

std::wstring ListBox::PathOf(int index) const
{
    if (index < static_cast<int>(front_))
        return std::wstring();
    const auto kept = paths_.find(static_cast<size_t>(index) - front_);
    return kept == paths_.end() ? std::wstring() : kept->second;
}

std::string ListBox::Get(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= found_.Count())
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    return std::string(found_.Get(static_cast<size_t>(index)));
}

}  // namespace tv
