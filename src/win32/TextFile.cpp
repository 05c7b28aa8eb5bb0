#include "win32/TextFile.h"

#include "win32/Error.h"

namespace tv {

bool FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

InFile::InFile(const std::string& path)
    : file_(::CreateFileA(path.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
{
    if (!file_.IsOpen())
        throw InOutError(::GetLastError());
}

size_t InFile::Read(char* buffer, size_t size)
{
    DWORD got = 0;
    if (!::ReadFile(file_.Get(), buffer, static_cast<DWORD>(size), &got, nullptr))
        throw InOutError(::GetLastError());
    return got;
}

OutFile::OutFile(const std::string& name)
    : file_(::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (!file_.IsOpen())
        throw Error(Format("Cannot create file %s", name));
}

void OutFile::Emit(const char* data, size_t size)
{
    DWORD written = 0;
    if (!::WriteFile(file_.Get(), data, static_cast<DWORD>(size), &written, nullptr) ||
        written != size)
        throw Error("Stream write error");
}

void OutFile::Close()
{
    Flush();
    if (!file_.Close())
        throw Error("Stream write error");
}

}  // namespace tv
