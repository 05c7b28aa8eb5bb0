#include "app/ScanShown.h"

#include <utility>

#include "win32/App.h"

namespace app {

ScanShown::ScanShown(tv::BaseWindow& form, std::string caption, const tv::Lines& list,
                     tv::RedrawOff& drawing, const bool& stop)
    : form_(form),
      caption_(std::move(caption)),
      list_(list),
      drawing_(drawing),
      stop_(stop),
      pacing_([] { return ::GetTickCount(); })
{
}

ScanShown::~ScanShown() { form_.SetCaption(caption_); }

void ScanShown::Walking(const std::wstring& folder, uint64_t folders, uint64_t files)
{
    if (!pacing_.Due())
        return;
    form_.SetCaption(WalkingCaption(folder, folders, files));
    Pulse(true);
}

void ScanShown::ReadingHosts(uint64_t bytes)
{
    if (!pacing_.Due())
        return;
    form_.SetCaption(HostsCaption(bytes));
    Pulse(false);
}

void ScanShown::Pulse(bool walking)
{
    pacing_.Began();
    // During the walk the list draws throughout the pulse, so that what a
    // menu or a drag inside it uncovers is drawn too.
    if (walking) {
        const int count = list_.Count();
        drawing_.Open(count != drawn_);
        drawn_ = count;
    }
    const DWORD othersMs =
        tv::Application::KeepResponsive([this](HWND w) { drawing_.BeforePaint(w); });
    drawing_.Close();
    pacing_.Ended(othersMs);
    if (stop_)
        throw scan::ScanStopped();
}

}  // namespace app
