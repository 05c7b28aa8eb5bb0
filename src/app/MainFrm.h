// The main window: three command buttons and the list of findings. Every
// action of the program starts as one of its events.
#pragma once

#include <string>

#include "app/Commands.h"
#include "base/LeadBytes.h"
#include "scan/Progress.h"
#include "win32/Font.h"
#include "win32/Window.h"

class TMainForm : public tv::BaseWindow {
public:
    TMainForm();
    ~TMainForm() override;

    // Creates the window and its controls, then runs FormCreate.
    void Create();
    // Runs FormShow, then shows the window centred on the screen, whole.
    void Show();

    std::string GetDirectoryName(const std::string& path) const;
    void FindFiles(const std::string& path, const tv::LeadBytes& leads,
                   scan::ScanProgress& progress);

private:
    // A button of the window: its design (Layout.h), its control and the
    // command it gives (MainFrm.cpp: kButtons).
    struct ButtonDesign;
    static const ButtonDesign kButtons[];

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code);
    void OnClose();
    void OnActivate(WPARAM wParam);
    void OnEndSession();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    tv::Size MinimumSize() const;
    LRESULT OnListKey(int key);
    void OnListMenu(LPARAM at);
    void Give(app::Command command);
    bool RunCommand(app::Command command);

    void LayOut();
    const ButtonDesign* DefaultButton() const;
    void ShowDefaultButton();
    void CopySelectedLine();
    void ShowSelectedFind();

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnSearchForFilesClick();
    void SaveTextbtnClick();
    void ExitBtnClick();

    int dpi_ = 96;  // the window's pixels per inch, which its places and sizes follow
    tv::Font font_;
    tv::Button btnSearchForFiles;
    tv::ListBox lbFiles;
    tv::Button SaveTextbtn;
    tv::Button ExitBtn;
    HWND focused_ = nullptr;     // control to give the focus back to on activation
    bool closeRefused_ = false;  // the last command was a close that could not save
    bool scanning_ = false;
    bool stopAsked_ = false;  // the user asked the scan under way to stop
    app::CommandQueue commands_;
};
