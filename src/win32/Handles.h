// One owner per kind of system handle. Each closes what it holds when it goes
// out of scope, whether or not an exception is passing; none can be copied.
// Windows only.
#pragma once

#include <windows.h>

namespace tv {

class NonCopyable {
protected:
    NonCopyable() = default;
    ~NonCopyable() = default;

public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};

// A file or device handle from CreateFile.
class FileHandle : NonCopyable {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() { Close(); }
    bool IsOpen() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    void Reset(HANDLE h)
    {
        Close();
        h_ = h;
    }
    // True when the handle closed cleanly (or none was open).
    bool Close()
    {
        if (h_ == INVALID_HANDLE_VALUE)
            return true;
        const BOOL ok = ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok != FALSE;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// A search handle from FindFirstFile.
class FindHandle : NonCopyable {
public:
    FindHandle() = default;
    explicit FindHandle(HANDLE h) : h_(h) {}
    ~FindHandle() { Close(); }
    bool IsOpen() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    void Close()
    {
        if (h_ != INVALID_HANDLE_VALUE)
            ::FindClose(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// An open registry key. Predefined root keys are never closed.
class RegKey : NonCopyable {
public:
    RegKey() = default;
    ~RegKey() { Close(); }
    bool IsOpen() const { return h_ != nullptr; }
    HKEY Get() const { return h_; }
    HKEY* Receive()
    {
        Close();
        return &h_;
    }
    void Close()
    {
        if (h_ != nullptr)
            ::RegCloseKey(h_);
        h_ = nullptr;
    }

private:
    HKEY h_ = nullptr;
};

// A handle to a kernel object that is null when there is none: a process
// or a thread, as CreateProcess gives them.
class ObjectHandle : NonCopyable {
public:
    explicit ObjectHandle(HANDLE h = nullptr) : h_(h) {}
    ~ObjectHandle()
    {
        if (h_ != nullptr)
            ::CloseHandle(h_);
    }
    HANDLE Get() const { return h_; }

private:
    HANDLE h_;
};

// A menu from CreatePopupMenu.
class MenuHandle : NonCopyable {
public:
    explicit MenuHandle(HMENU h) : h_(h) {}
    ~MenuHandle()
    {
        if (h_ != nullptr)
            ::DestroyMenu(h_);
    }
    HMENU Get() const { return h_; }

private:
    HMENU h_;
};

}  // namespace tv
