#include "app/MainFrm.h"

#include "app/Layout.h"
#include "app/ScanPacing.h"
#include "base/ScopeExit.h"
#include "report/Report.h"
#include "scan/Hosts.h"
#include "scan/Walk.h"
#include "settings/Settings.h"
#include "win32/AnsiText.h"
#include "win32/App.h"
#include "win32/Clipboard.h"
#include "win32/Clock.h"
#include "win32/Dpi.h"
#include "win32/FileFind.h"
#include "win32/MsgDlg.h"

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
const char kCaption[] = "Tarvolen 2.5 - Additional Security Risks ";
const char kStoreKey[] = "Software\\tvs";
const DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD kExStyle = WS_EX_CONTROLPARENT;

enum ControlId { kSearchId = 101, kListId, kSaveId, kExitId };

// Posted to the window itself: draw the default button as the focus now
// has it, once the system is done moving the focus.
const UINT kShowDefaultButton = WM_APP + 1;

// The controls as designed, at 96 pixels per inch.
struct ControlDesign {
    int id;
    const char* caption;
    tv::Rect bounds;
};
const ControlDesign kSearchDesign = {kSearchId, "Search For Files", {20, 24, 101, 25}};
const ControlDesign kListDesign = {kListId, "", {152, 8, 497, 265}};
const ControlDesign kSaveDesign = {kSaveId, "Save List to File", {24, 80, 97, 25}};
const ControlDesign kExitDesign = {kExitId, "Exit", {32, 160, 75, 25}};

// A scan holds the window's thread from start to end. A few times a second
// it shows how far it has got in the caption and, during the walk, the lines
// found so far in the list, and lets the window answer, take the user's input
// (the commands among it wait for the scan's end) and repaint; the caption is
// the designed one again when the scan ends, however it ends. The hosts
// file's new lines are drawn at the end only: a line can be as long as the
// file, and drawing one of many megabytes takes seconds. Whatever Windows
// asks to be drawn is drawn in every phase, with the lines so far.
class ScanShown : public scan::ScanProgress {
public:
    ScanShown(tv::BaseWindow& form, const tv::Lines& list, tv::RedrawOff& drawing)
        : form_(form), list_(list), drawing_(drawing), pacing_([] { return ::GetTickCount(); })
    {
    }
    ~ScanShown() override { form_.SetCaption(std::string(kCaption)); }

    void Walking(const std::wstring& folder, uint64_t folders, uint64_t files) override
    {
        if (!pacing_.Due())
            return;
        form_.SetCaption(app::WalkingCaption(folder, folders, files));
        Pulse(true);
    }

    void ReadingHosts(uint64_t bytes) override
    {
        if (!pacing_.Due())
            return;
        form_.SetCaption(app::HostsCaption(bytes));
        Pulse(false);
    }

private:
    void Pulse(bool walking)
    {
        pacing_.Began();
        // During the walk the list draws throughout the pulse, so that what
        // a menu or a drag inside it uncovers is drawn too.
        if (walking) {
            const int count = list_.Count();
            drawing_.Open(count != drawn_);
            drawn_ = count;
        }
        const DWORD userMs =
            tv::Application::KeepResponsive([this](HWND w) { drawing_.BeforePaint(w); });
        drawing_.Close();
        pacing_.Ended(userMs);
    }

    tv::BaseWindow& form_;
    const tv::Lines& list_;
    tv::RedrawOff& drawing_;
    app::PulsePacing pacing_;
    int drawn_ = 0;  // lines in the list when it was last drawn
};

// The window as the settings see it: in pixels at 96 pixels per inch,
// whatever the display's scale, so that a size kept at one scale is the
// same size at another.
class FormPlacement : public settings::Placement {
public:
    explicit FormPlacement(TMainForm& form) : form_(form) {}
    settings::Bounds Get() const override
    {
        const tv::Rect r = app::Unscale(form_.Bounds(), form_.Dpi());
        return settings::Bounds{r.left, r.top, r.width, r.height};
    }
    void Set(const settings::Bounds& b) override
    {
        form_.SetBounds(app::Scale(tv::Rect{b.left, b.top, b.width, b.height}, form_.Dpi()));
    }

private:
    TMainForm& form_;
};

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
    // Created in tab order, then placed and given their font at the
    // window's scale.
    btnSearchForFiles.Create(Handle(), kSearchId, kSearchDesign.caption, kSearchDesign.bounds,
                             font_.Get());
    lbFiles.Create(Handle(), kListId, kListDesign.bounds, font_.Get());
    SaveTextbtn.Create(Handle(), kSaveId, kSaveDesign.caption, kSaveDesign.bounds, font_.Get());
    ExitBtn.Create(Handle(), kExitId, kExitDesign.caption, kExitDesign.bounds, font_.Get());
    focused_ = btnSearchForFiles.Handle();
    btnSearchForFiles.ShowAsDefault(true);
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
    const auto placeButton = [&](tv::Button& button, const ControlDesign& design) {
        tv::Rect r = app::Scale(design.bounds, dpi_);
        r.width = app::ButtonWidth(design.bounds.width, font.TextWidth(design.caption), dpi_);
        button.SetFont(font.Get());
        button.Place(r);
    };
    placeButton(btnSearchForFiles, kSearchDesign);
    placeButton(SaveTextbtn, kSaveDesign);
    placeButton(ExitBtn, kExitDesign);
    lbFiles.SetFont(font.Get());
    lbFiles.SetItemHeight(app::ItemHeight(dpi_, font.CellHeight()));
    lbFiles.Place(app::Scale(kListDesign.bounds, dpi_));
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

void TMainForm::OnGetMinMaxInfo(MINMAXINFO& info) const
{
    const tv::Size least = tv::OuterSize(app::MinimumClient(dpi_), kStyle, kExStyle, dpi_);
    info.ptMinTrackSize.x = least.width;
    info.ptMinTrackSize.y = least.height;
}

// Shown whole: a stored size larger than the screen's work area is cut to
// it, and centred it is all on the screen.
void TMainForm::Show()
{
    tv::Application::Guard([this] { FormShow(); });
    tv::Rect r = Bounds();
    const tv::Size size = app::FitSize(
        {r.width, r.height}, tv::OuterSize(app::MinimumClient(dpi_), kStyle, kExStyle, dpi_),
        tv::WorkArea());
    r.width = size.width;
    r.height = size.height;
    r.left = (::GetSystemMetrics(SM_CXSCREEN) - r.width) / 2;
    r.top = (::GetSystemMetrics(SM_CYSCREEN) - r.height) / 2;
    if (r.left < 0)
        r.left = 0;
    if (r.top < 0)
        r.top = 0;
    SetBounds(r);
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
        return MAKELRESULT(DefaultButtonId(), DC_HASDEFID);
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
    if (code != BN_CLICKED)
        return;
    ShowDefaultButton();
    switch (id) {
    case kSearchId:
        Give(app::Command::Search);
        break;
    case kSaveId:
        Give(app::Command::Save);
        break;
    case kExitId:
        Give(app::Command::Exit);
        break;
    }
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
    switch (command) {
    case app::Command::Search:
        tv::Application::Guard([this] { btnSearchForFilesClick(); });
        break;
    case app::Command::Save:
        tv::Application::Guard([this] { SaveTextbtnClick(); });
        break;
    case app::Command::Exit:
        tv::Application::Guard([this] { ExitBtnClick(); });
        break;
    case app::Command::Copy:
        tv::Application::Guard([this] { CopySelectedLine(); });
        break;
    case app::Command::Close:
        OnClose();
        break;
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
int TMainForm::DefaultButtonId() const
{
    const HWND focus = ::GetFocus();
    if (focus == SaveTextbtn.Handle())
        return kSaveId;
    if (focus == ExitBtn.Handle())
        return kExitId;
    return kSearchId;
}

void TMainForm::ShowDefaultButton()
{
    const int id = DefaultButtonId();
    btnSearchForFiles.ShowAsDefault(id == kSearchId);
    SaveTextbtn.ShowAsDefault(id == kSaveId);
    ExitBtn.ShowAsDefault(id == kExitId);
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

void TMainForm::FormCreate()
{
    Generator.reset(new report::Random(tv::ClockSeed()));
    const tv::CalendarDate date = tv::LocalDate();
    Today = settings::DayNumber(date.year, date.month, date.day);
    Store.reset(new tv::RegistryStore(kStoreKey));
    FormPlacement placement(*this);
    settings::LoadSettings(*Store, placement, Run);
}

void TMainForm::FormShow() { CodeFlip = report::DrawCodeFlip(*Generator); }

void TMainForm::FormClose()
{
    if (!Store)
        return;
    const tv::Rect r = app::Unscale(RestoredBounds(), dpi_);
    settings::SaveSettings(*Store, settings::Bounds{r.left, r.top, r.width, r.height}, Run);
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
        Lastdate = Today;
    });
    // Emptied on the screen too before the walk starts.
    lbFiles.Clear();
    tv::RedrawOff quietList(lbFiles.Handle());
    ScanShown progress(*this, lbFiles, quietList);

    FileMask = "*.*";
    const tv::LeadBytes leads = tv::AnsiLeadBytes();
    FindFiles("C:\\", leads, progress);
    scan::InspectHosts(leads, lbFiles, &progress);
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
