#include "app/MainFrm.h"

#include <windowsx.h>

#include <iterator>
#include <memory>

#include "app/FileOfLine.h"
#include "app/Layout.h"
#include "app/ScanShown.h"
#include "base/Error.h"
#include "base/ScopeExit.h"
#include "report/Report.h"
#include "report/SaveList_win.h"
#include "scan/HostsFile_win.h"
#include "scan/Walk.h"
#include "settings/Settings.h"
#include "win32/AnsiText.h"
#include "win32/App.h"
#include "win32/Clipboard.h"
#include "win32/Clock.h"
#include "win32/Dpi.h"
#include "win32/FileFind.h"
#include "win32/MsgDlg.h"
#include "win32/RegStore.h"
#include "win32/Shell.h"

// Program-wide state, alive from the window's creation to the program's end.
namespace {
settings::RunHistory Run;
std::unique_ptr<tv::RegistryStore> Store;
std::unique_ptr<report::Random> Generator;
}  // namespace

int& Today = Run.today;
int& NumRuns = Run.numRuns;
int& Lastdate = Run.lastdate;
bool CodeFlip = false;
std::string FileMask;

namespace {

const char kClassName[] = "TMainForm";
const char kStoreKey[] = "Software\\tvs";
const DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD kExStyle = WS_EX_CONTROLPARENT;

const int kListId = 100;

// Posted to the window itself: draw the default button as the focus now
// has it, once the system is done moving the focus.
const UINT kShowDefaultButton = WM_APP + 1;

}  // namespace

struct TMainForm::ButtonDesign {
    const app::ControlDesign& design;
    tv::Button TMainForm::*button;
    app::Command command;        // given when it is pressed
    void (TMainForm::*click)();  // runs the command
};

// The window's buttons in tab order, each with its design (Layout.h). A
// button is named here once: its creation, its place at every scale, its
// drawing as the default and the command it gives all follow from its row.
const TMainForm::ButtonDesign TMainForm::kButtons[] = {
    {app::kSearchButton, &TMainForm::btnSearchForFiles, app::Command::Search,
     &TMainForm::btnSearchForFilesClick},
    {app::kSaveButton, &TMainForm::SaveTextbtn, app::Command::Save, &TMainForm::SaveTextbtnClick},
    {app::kExitButton, &TMainForm::ExitBtn, app::Command::Exit, &TMainForm::ExitBtnClick},
};

namespace {

// A button's control id: its place in kButtons from 101 on.
const int kFirstButtonId = 101;

}  // namespace

TMainForm::TMainForm()
    : font_(app::kFontFace, app::FontPixelHeight(app::kDesignDpi)),
      commands_([this](app::Command c) { return RunCommand(c); }, [] { return ::GetTickCount(); },
                [] { return static_cast<uint32_t>(::GetDoubleClickTime()); })
{
}

TMainForm::~TMainForm() = default;

void TMainForm::Create()
{
    BaseWindow::Create(kClassName, app::kWindowCaption, app::kWindowDesign, kStyle, kExStyle);
    tv::Application::SetMainWindow(Handle());
    for (const ButtonDesign& b : kButtons)
        (this->*b.button)
            .Create(Handle(), kFirstButtonId + static_cast<int>(&b - kButtons), b.design.caption,
                    b.design.bounds, font_.Get());
    lbFiles.Create(Handle(), kListId, app::kList.bounds, font_.Get());
    // The tab order is the controls' z order: the list comes second, after
    // "Search For Files".
    ::SetWindowPos(lbFiles.Handle(), btnSearchForFiles.Handle(), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    focused_ = btnSearchForFiles.Handle();
    ShowDefaultButton();
    dpi_ = tv::WindowDpi(Handle());
    SetBounds(app::Scale(app::kWindowDesign, dpi_));
    LayOut();
    tv::Application::Guard([this] { FormCreate(); });
}

// Every place and size is the design's at the window's scale; the font is
// the design's face and point size there. Controls get the new font before
// the old one goes.
void TMainForm::LayOut()
{
    tv::Font font(app::kFontFace, app::FontPixelHeight(dpi_));
    ::SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    for (const ButtonDesign& b : kButtons) {
        tv::Rect r = app::Scale(b.design.bounds, dpi_);
        r.width = app::ButtonWidth(b.design.bounds.width, font.TextWidth(b.design.caption), dpi_);
        (this->*b.button).SetFont(font.Get());
        (this->*b.button).Place(r);
    }
    lbFiles.SetFont(font.Get());
    lbFiles.SetItemHeight(app::ItemHeight(dpi_, font.CellHeight()));
    lbFiles.Place(app::Scale(app::kList.bounds, dpi_));
    font_ = std::move(font);
}

// The window moved to a monitor of another scale (or the scale changed):
// Windows suggests the bounds that keep its size at the new scale.
void TMainForm::OnDpiChanged(int dpi, const RECT& suggested)
{
    dpi_ = dpi;
    SetBounds(tv::Rect{suggested.left, suggested.top, suggested.right - suggested.left,
                       suggested.bottom - suggested.top});
    LayOut();
}

// No smaller than shows the three buttons and the top of the list.
tv::Size TMainForm::MinimumSize() const
{
    return tv::OuterSize(app::MinimumClient(dpi_), kStyle, kExStyle, dpi_);
}

void TMainForm::OnGetMinMaxInfo(MINMAXINFO& info) const
{
    const tv::Size least = MinimumSize();
    info.ptMinTrackSize.x = least.width;
    info.ptMinTrackSize.y = least.height;
}

void TMainForm::Show()
{
    tv::Application::Guard([this] { FormShow(); });
    const tv::Rect r = Bounds();
    const tv::Size screen = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    SetBounds(app::ShownBounds({r.width, r.height}, MinimumSize(), tv::WorkArea(), screen));
    ::ShowWindow(Handle(), SW_SHOW);
    ::UpdateWindow(Handle());
}

LRESULT TMainForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        // None while the list has the focus: Enter is the list's (IDOK).
        if (const ButtonDesign* b = DefaultButton())
            return MAKELRESULT(kFirstButtonId + (b - kButtons), DC_HASDEFID);
        return 0;
    case kShowDefaultButton:
        ShowDefaultButton();
        return 0;
    case WM_VKEYTOITEM:
        if (reinterpret_cast<HWND>(lParam) == lbFiles.Handle())
            return OnListKey(LOWORD(wParam));
        return -1;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == lbFiles.Handle()) {
            OnListMenu(lParam);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_CLOSE:
        Give(app::Command::Close);
        return 0;
    case WM_DESTROY:
        tv::Application::Terminate();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            OnEndSession();
        return 0;
    case WM_ACTIVATE:
        OnActivate(wParam);
        return 0;
    case WM_SETFOCUS:
        ::SetFocus(focused_);
        return 0;
    case WM_SETCURSOR:
        if (tv::ApplyAppCursor())
            return TRUE;
        break;
    }
    return Default(msg, wParam, lParam);
}

void TMainForm::OnCommand(int id, int code)
{
    // Tab draws the button it moves to as the default and the others plain,
    // and no button when it moves to the list, where Enter shows the
    // selected find (the dialog keys send IDOK when there is no default).
    if (id == kListId && code == LBN_SETFOCUS)
        ::PostMessageA(Handle(), kShowDefaultButton, 0, 0);
    if ((id == kListId && code == LBN_DBLCLK) || id == IDOK) {
        Give(app::Command::Open);
        return;
    }
    // Esc stops a scan under way at its next pause; there is nothing else
    // for it to cancel.
    if (id == IDCANCEL) {
        stopAsked_ = stopAsked_ || scanning_;
        return;
    }
    const int button = id - kFirstButtonId;
    if (code != BN_CLICKED || button < 0 || button >= static_cast<int>(std::size(kButtons)))
        return;
    ShowDefaultButton();
    Give(kButtons[button].command);
}

// Clicks, keys, the title bar's close button, Alt+F4 and other programs'
// messages all give their commands here, whether the window is idle or busy
// (a scan, a box waiting for its answer). When no memory is left to keep a
// command for later, it is lost, as a click is that the system cannot take.
// A close given during a scan stops it: the program ends within moments
// (after the commands given before the close), not once the drive is walked.
// Each comes with when and how it was given, for the one-scan rule
// (Commands.h).
void TMainForm::Give(app::Command command)
{
    if (scanning_ && (command == app::Command::Close || command == app::Command::Exit))
        stopAsked_ = true;
    const tv::MessageOrigin origin = tv::Application::CurrentOrigin();
    const app::Given given{origin.at, origin.queued};
    tv::Application::Attempt([&] { commands_.Give(command, given); });
}

// One command to its end; false once the window has closed.
bool TMainForm::RunCommand(app::Command command)
{
    const bool closing = command == app::Command::Exit || command == app::Command::Close;
    if (!closing)
        closeRefused_ = false;
    if (command == app::Command::Close) {
        OnClose();
    } else if (command == app::Command::Copy) {
        tv::Application::Guard([this] { CopySelectedLine(); });
    } else if (command == app::Command::Open) {
        tv::Application::Guard([this] { ShowSelectedFind(); });
    } else {
        for (const ButtonDesign& b : kButtons)
            if (b.command == command)
                tv::Application::Guard([this, &b] { (this->*b.click)(); });
    }
    return Handle() != nullptr;
}

// Exit, the title-bar button and Alt+F4 all arrive here. When FormClose
// fails the window stays, its box shown, so that a later close can save
// again. A second close in a row tries once more and ends the program
// whatever comes of it, without the box again: the user has seen why the
// settings cannot be kept and wants to go.
void TMainForm::OnClose()
{
    if (closeRefused_) {
        tv::Application::Attempt([this] { FormClose(); });
        ::DestroyWindow(Handle());
        return;
    }
    if (tv::Application::Guard([this] { FormClose(); }))
        ::DestroyWindow(Handle());
    else
        closeRefused_ = true;
}

// The session is ending with the window open: the close-time save, once
// (the store is released after it). No box can be shown now, so a failure
// is left as it is. A scan that is cut off here has not counted.
void TMainForm::OnEndSession()
{
    stopAsked_ = stopAsked_ || scanning_;
    tv::Application::Attempt([this] { FormClose(); });
}

// As in a dialog, Enter presses the button that has the focus, drawn as the
// default; with the focus in the list there is none, and Enter is the
// list's. Else (the focus elsewhere, or on no window of ours)
// "Search For Files".
const TMainForm::ButtonDesign* TMainForm::DefaultButton() const
{
    const HWND focus = ::GetFocus();
    if (focus == lbFiles.Handle())
        return nullptr;
    for (const ButtonDesign& b : kButtons)
        if ((this->*b.button).Handle() == focus)
            return &b;
    return &kButtons[0];
}

void TMainForm::ShowDefaultButton()
{
    const ButtonDesign* chosen = DefaultButton();
    for (const ButtonDesign& b : kButtons)
        (this->*b.button).ShowAsDefault(&b == chosen);
}

// Ctrl+C and Ctrl+Insert in the list copy its selected line; every other
// key is the list's own.
LRESULT TMainForm::OnListKey(int key)
{
    const bool ctrlAlone = ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_SHIFT) >= 0 &&
                           ::GetKeyState(VK_MENU) >= 0;
    if (!ctrlAlone || (key != 'C' && key != VK_INSERT))
        return -1;
    Give(app::Command::Copy);
    return -2;
}

// The list's shortcut menu, for the line under the mouse (which is selected
// first) or, from the keyboard (at is -1), the selected line: show the find
// in its folder, or copy the line. Nothing without a line.
void TMainForm::OnListMenu(LPARAM at)
{
    POINT where = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at != -1) {
        POINT client = where;
        ::ScreenToClient(lbFiles.Handle(), &client);
        const int line = lbFiles.LineAt(client);
        if (line < 0)
            return;
        lbFiles.Select(line);
    }
    const int line = lbFiles.Selected();
    if (line < 0)
        return;
    if (at == -1) {
        RECT shown;
        if (!lbFiles.LineOnScreen(line, shown) && !::GetWindowRect(lbFiles.Handle(), &shown))
            return;
        where = {shown.left, shown.bottom};
    }
    enum { kShow = 1, kCopy };
    const tv::MenuItem items[] = {
        {kShow, "&Open Folder", !app::FileOfLine(lbFiles.Get(line)).empty()},
        {kCopy, "&Copy Line", true},
    };
    switch (tv::ChooseFromMenu(Handle(), where, items, std::size(items))) {
    case kShow:
        Give(app::Command::Open);
        break;
    case kCopy:
        Give(app::Command::Copy);
        break;
    }
}

// Keeps the focused control across deactivation, as a dialog does.
void TMainForm::OnActivate(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(Handle(), focus))
            focused_ = focus;
    } else {
        ::SetFocus(focused_);
    }
}

std::string TMainForm::GetDirectoryName(const std::string& path) const
{
    return scan::GetDirectoryName(path);
}

void TMainForm::FindFiles(const std::string& path, const tv::LeadBytes& leads,
                          scan::ScanProgress& progress)
{
    tv::FindLister lister;
    scan::FindFiles(tv::WidenAnsi(path), tv::WidenAnsi(FileMask), lister, leads, lbFiles,
                    &progress);
}

namespace {

// Today's day number, read each time it is used: a program left open over
// midnight dates its scans and its close by the day they happen on.
int ReadToday()
{
    const tv::CalendarDate date = tv::LocalDate();
    return settings::DayNumber(date.year, date.month, date.day);
}

}  // namespace

void TMainForm::FormCreate()
{
    Generator.reset(new report::Random(tv::ClockSeed()));
    Today = ReadToday();
    Store.reset(new tv::RegistryStore(kStoreKey));
    // Applied once, at the window's scale, whatever the load raised: what
    // was read stays.
    settings::Bounds bounds = app::kWindowDesign;
    const tv::ScopeExit apply([&] { SetBounds(app::Scale(bounds, dpi_)); });
    settings::LoadSettings(*Store, bounds, Run);
}

void TMainForm::FormShow() { CodeFlip = report::DrawCodeFlip(*Generator); }

void TMainForm::FormClose()
{
    if (!Store)
        return;
    Today = ReadToday();
    settings::SaveSettings(*Store, app::Unscale(RestoredBounds(), dpi_), Run);
    Store.reset();
}

// A scan the user stops (Esc, or a close) keeps what it found so far, in
// order, without the report's own lines, and does not count: the run count
// and the day of last use stay as they were, and the caption says so.
void TMainForm::btnSearchForFilesClick()
{
    tv::CursorRestore busy(IDC_WAIT);
    bool stopped = false;
    // Runs after everything else, whether or not an error passes. The scan
    // counts as run once the report has counted it, even if appending its
    // last lines failed.
    const tv::ScopeExit markUse([&stopped, numRunsBefore = NumRuns] {
        if (stopped)
            return;
        if (NumRuns != numRunsBefore)
            ++Run.scansThisRun;
        Today = ReadToday();
        Lastdate = Today;
    });
    scanning_ = true;
    stopAsked_ = false;
    const tv::ScopeExit scanEnds([this] { scanning_ = false; });
    // Emptied on the screen too before the walk starts.
    lbFiles.Clear();
    try {
        tv::RedrawOff quietList(lbFiles.Handle());
        app::ScanShown progress(*this, app::kWindowCaption, lbFiles, quietList, stopAsked_);

        FileMask = "*.*";
        const tv::LeadBytes leads = tv::AnsiLeadBytes();
        FindFiles("C:\\", leads, progress);
        scan::InspectHosts(leads, lbFiles, &progress);
        Today = ReadToday();
        report::FinishReport(lbFiles, *Generator, CodeFlip, NumRuns, Today, Lastdate);
    } catch (const scan::ScanStopped&) {
        stopped = true;
    }
    if (stopped)
        SetCaption(app::kStoppedCaption);
}

void TMainForm::SaveTextbtnClick()
{
    report::SaveList(lbFiles);
    tv::ShowMessage(std::string("Saved to filename ") + report::kSaveFileName);
}

// The selected find in its folder, selected there: a listed file, or the
// hosts file for a hosts line. Nothing for no line or a line of the report.
// Explorer is given the file by the name the walk met, where the line does
// not name it (a character the code page lacks, a control byte's form, a
// name trimmed at its end); a name Windows cannot hold is refused, and a
// file that has gone since the scan is said to be gone.
void TMainForm::ShowSelectedFind()
{
    const int line = lbFiles.Selected();
    if (line < 0)
        return;
    const std::string file = app::FileOfLine(lbFiles.Get(line));
    if (file.empty())
        return;
    if (!app::WindowsCanName(file))
        throw tv::Error(file +
                        " cannot be shown in its folder: its name holds a character that no "
                        "Windows name can hold");
    std::wstring path = lbFiles.PathOf(line);
    if (path.empty())
        path = tv::WidenAnsi(file);
    if (!tv::FileIsThere(path))
        throw tv::Error(file + " is no longer there: it was deleted or moved after the scan");
    tv::ShowInFolder(path);
}

// The selected line as Unicode text, so that it pastes as the list shows it
// whatever the code page; nothing when no line is selected.
void TMainForm::CopySelectedLine()
{
    const int line = lbFiles.Selected();
    if (line >= 0)
        tv::CopyToClipboard(Handle(), tv::WidenAnsi(lbFiles.Get(line)));
}

// The close runs now, as this command's own end: commands given after Exit
// never run when it closes the window.
void TMainForm::ExitBtnClick() { OnClose(); }
