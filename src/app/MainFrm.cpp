#include "app/MainFrm.h"

#include <iterator>
#include <memory>

#include "app/Layout.h"
#include "app/ScanShown.h"
#include "base/Product.h"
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
const char kCaption[] = TV_NAME_AND_VERSION " - Additional Security Risks ";
const char kStoreKey[] = "Software\\tvs";
const DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD kExStyle = WS_EX_CONTROLPARENT;

// The list as designed, at 96 pixels per inch; the buttons are kButtons.
const int kListId = 100;
const tv::Rect kListDesign = {152, 8, 497, 265};

// Posted to the window itself: draw the default button as the focus now
// has it, once the system is done moving the focus.
const UINT kShowDefaultButton = WM_APP + 1;

}  // namespace

struct TMainForm::ButtonDesign {
    const char* caption;
    tv::Rect bounds;  // at 96 pixels per inch
    tv::Button TMainForm::*button;
    app::Command command;        // given when it is pressed
    void (TMainForm::*click)();  // runs the command
};

// The window's buttons in tab order. A button is named here once: its
// creation, its place at every scale, its drawing as the default and the
// command it gives all follow from its row.
const TMainForm::ButtonDesign TMainForm::kButtons[] = {
    {"Search For Files",
     {20, 24, 101, 25},
     &TMainForm::btnSearchForFiles,
     app::Command::Search,
     &TMainForm::btnSearchForFilesClick},
    {"Save List to File",
     {24, 80, 97, 25},
     &TMainForm::SaveTextbtn,
     app::Command::Save,
     &TMainForm::SaveTextbtnClick},
    {"Exit", {32, 160, 75, 25}, &TMainForm::ExitBtn, app::Command::Exit, &TMainForm::ExitBtnClick},
};

namespace {

// A button's control id: its place in kButtons from 101 on.
const int kFirstButtonId = 101;

}  // namespace

TMainForm::TMainForm()
    : font_(app::kFontFace, app::FontPixelHeight(app::kDesignDpi)),
      commands_([this](app::Command c) { return RunCommand(c); })
{
}

TMainForm::~TMainForm() = default;

void TMainForm::Create()
{
    BaseWindow::Create(kClassName, kCaption, app::kWindowDesign, kStyle, kExStyle);
    tv::Application::SetMainWindow(Handle());
    for (const ButtonDesign& b : kButtons)
        (this->*b.button)
            .Create(Handle(), kFirstButtonId + static_cast<int>(&b - kButtons), b.caption, b.bounds,
                    font_.Get());
    lbFiles.Create(Handle(), kListId, kListDesign, font_.Get());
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
        tv::Rect r = app::Scale(b.bounds, dpi_);
        r.width = app::ButtonWidth(b.bounds.width, font.TextWidth(b.caption), dpi_);
        (this->*b.button).SetFont(font.Get());
        (this->*b.button).Place(r);
    }
    lbFiles.SetFont(font.Get());
    lbFiles.SetItemHeight(app::ItemHeight(dpi_, font.CellHeight()));
    lbFiles.Place(app::Scale(kListDesign, dpi_));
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
        return MAKELRESULT(kFirstButtonId + (&DefaultButton() - kButtons), DC_HASDEFID);
    case kShowDefaultButton:
        ShowDefaultButton();
        return 0;
    case WM_VKEYTOITEM:
        if (reinterpret_cast<HWND>(lParam) == lbFiles.Handle())
            return OnListKey(LOWORD(wParam));
        return -1;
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
    // but no button when it moves to the list, which leaves Enter to
    // "Search For Files".
    if (id == kListId && code == LBN_SETFOCUS)
        ::PostMessageA(Handle(), kShowDefaultButton, 0, 0);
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
void TMainForm::Give(app::Command command)
{
    tv::Application::Attempt([&] { commands_.Give(command); });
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
    tv::Application::Attempt([this] { FormClose(); });
}

// As in a dialog, Enter presses the button that has the focus, else
// "Search For Files"; that one is drawn as the default.
const TMainForm::ButtonDesign& TMainForm::DefaultButton() const
{
    const HWND focus = ::GetFocus();
    for (const ButtonDesign& b : kButtons)
        if ((this->*b.button).Handle() == focus)
            return b;
    return kButtons[0];
}

void TMainForm::ShowDefaultButton()
{
    const ButtonDesign& chosen = DefaultButton();
    for (const ButtonDesign& b : kButtons)
        (this->*b.button).ShowAsDefault(&b == &chosen);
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

void TMainForm::btnSearchForFilesClick()
{
    tv::CursorRestore busy(IDC_WAIT);
    // Runs after everything else, whether or not an error passes. The scan
    // counts as run once the report has counted it, even if appending its
    // last lines failed.
    const tv::ScopeExit markUse([numRunsBefore = NumRuns] {
        if (NumRuns != numRunsBefore)
            ++Run.scansThisRun;
        Today = ReadToday();
        Lastdate = Today;
    });
    // Emptied on the screen too before the walk starts.
    lbFiles.Clear();
    tv::RedrawOff quietList(lbFiles.Handle());
    app::ScanShown progress(*this, kCaption, lbFiles, quietList);

    FileMask = "*.*";
    const tv::LeadBytes leads = tv::AnsiLeadBytes();
    FindFiles("C:\\", leads, progress);
    scan::InspectHosts(leads, lbFiles, &progress);
    Today = ReadToday();
    report::FinishReport(lbFiles, *Generator, CodeFlip, NumRuns, Today, Lastdate);
}

void TMainForm::SaveTextbtnClick()
{
    report::SaveList(lbFiles);
    tv::ShowMessage(std::string("Saved to filename ") + report::kSaveFileName);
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
