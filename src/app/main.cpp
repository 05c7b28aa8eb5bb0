// Tarvolen: lists the files on drive C: whose paths mark them as cracks, key
// generators or activation-bypass tools, and the hosts-file lines that cut a
// vendor's products off from its activation servers.
#include <windows.h>

#include "app/MainFrm.h"
#include "win32/App.h"
#include "win32/DllSearch.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    tv::LoadDllsFromSystemFolderOnly();
    tv::Application::SetTitle("Tarvolen");
    TMainForm MainForm;
    if (!tv::Application::Guard([&] { MainForm.Create(); }))
        return 1;
    MainForm.Show();
    return tv::Application::Run();
}
