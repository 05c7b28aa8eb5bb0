// What tvdrive's files share. Each file holds one kind of step: the code that
// runs them and its part of the step table (tests/e2e/README.md lists them).
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace tvdrive {

using Args = std::vector<std::string>;

// A step that did not hold.
struct Failure {
    std::string what;
};

// A step of the language: its name, how many words may follow it, what runs
// it, and its line in --help. Each group's steps are listed in its own file.
using Handler = void (*)(const Args&);
struct Step {
    const char* name;
    size_t minArgs, maxArgs;
    Handler run;
    const char* help;
};
using Steps = std::vector<Step>;

// Every step, group by group, as --help lists them (script.cpp).
const Steps& AllSteps();
Steps ScriptSteps();     // script.cpp: set
Steps ProgramSteps();    // program.cpp: its copies, waiting, ending
Steps ControlSteps();    // controls.cpp: buttons pressed, controls checked
Steps InputSteps();      // input.cpp: keyboard and mouse
Steps WindowSteps();     // window.cpp: place, size, state, caption, layout
Steps ListBoxSteps();    // listbox.cpp: the list's lines
Steps ScreenSteps();     // screen.cpp: pictures, blank checks
Steps ClipboardSteps();  // clipboard.cpp
Steps MsgBoxSteps();     // msgbox.cpp: message boxes
Steps RegistrySteps();   // registry.cpp: HKCU\Software\tvs\MainForm
Steps FileSteps();       // files.cpp
Steps ShellSteps();      // shell.cpp: Explorer's folder window

// ------------------------------------------------------------ text.cpp

std::string Printf(const char* fmt, ...);
[[noreturn]] void Fail(const std::string& what);
std::string Quote(const std::string& s);
bool Glob(const char* p, const char* s);
std::string ClassOf(HWND h);
std::string TextOf(HWND h);

// --------------------------------------------------------- program.cpp

extern std::string g_exe;  // program to start
extern std::string g_cwd;  // its working folder
extern DWORD g_timeoutMs;  // longest wait for the program (start, a click, ending)
extern DWORD g_expectMs;   // how long a check waits for its condition to come true
const DWORD kPollMs = 20;

const int kMsgBoxText = 0xFFFF;  // the static control that holds a message box's text

// One running copy of the program, and the messages delivered to it by
// worker threads that are still waiting for its answer.
struct Instance {
    std::string name;
    PROCESS_INFORMATION pi{};
    HWND main = nullptr;
    std::vector<HANDLE> workers;
    std::vector<HANDLE> presses;  // the workers of presses the program is still handling
    bool ended = false;
    SIZE_T startPeak = 0;  // its peak working set once started (expect-peak-growth)
};

enum class State { Idle, MsgBox, Ended };

Instance& Cur();
bool Exited(Instance& in);
HWND FindMsgBox(Instance& in);
HWND FindMain(Instance& in);
void ReapWorkers(Instance& in);
State Settle(Instance& in, const char* doing);
bool Pressing(Instance& in);
HWND Main(Instance& in);
HANDLE Send(Instance& in, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
State Deliver(Instance& in, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const char* doing);
void SettleUnlessPressing(Instance& in, const char* doing);
void EndPrograms();

// Polls check() until it returns an empty string or g_expectMs pass; fails
// with the last complaint.
template <typename F>
void Expect(F check)
{
    DWORD start = GetTickCount();
    for (;;) {
        std::string complaint = check();
        if (complaint.empty())
            return;
        if (GetTickCount() - start > g_expectMs)
            Fail(complaint);
        Sleep(kPollMs);
    }
}

// -------------------------------------------------------- controls.cpp

std::vector<HWND> Children(HWND parent);
std::string Describe(HWND main, HWND h);
HWND Control(HWND main, const std::string& ref);
RECT RectIn(HWND h, HWND parent);
std::string RectText(const RECT& r);
bool RectMatches(const Args& a, size_t from, const RECT& r);

// ---------------------------------------------------------- window.cpp

std::string NotCentred(HWND w, const char* what);

// --------------------------------------------------------- listbox.cpp

HWND ListBox(HWND main);

// -------------------------------------------------------- registry.cpp

void DeleteSettingsTree();

// ----------------------------------------------------------- files.cpp

extern std::string g_scriptDir;  // folder of the script: relative input files live there
std::string InputPath(const std::string& p);
bool ReadFileBytes(const std::string& path, std::string& out);
bool WriteFileBytes(const std::string& path, const std::string& data);
std::vector<std::string> ReadLines(const std::string& path);
void ReleaseHeldFiles();

// ---------------------------------------------------------- script.cpp

extern std::map<std::string, std::string> g_vars;  // $VAR, set by "set" and "reg-save"

// A step of the script, checked and ready to run: its line number and text.
struct Line {
    int no;
    std::string text;
    const Step* step;
};

bool Split(const std::string& line, Args& out, std::string& err, bool checking = false);
// text with each ${NAME} replaced by the variable's value ($today, $version
// and those set by steps); an unknown one fails the step (with err given,
// sets it instead). With checking, text as it is.
std::string ExpandBraced(const std::string& text, bool checking = false,
                         std::string* err = nullptr);
bool ReadScript(const std::string& script, const std::string& rowName, std::vector<Line>& lines);

}  // namespace tvdrive
