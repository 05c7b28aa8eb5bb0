// Writing through a buffer of fixed size, so that text of any length goes
// out in blocks without being gathered whole first. Portable: where the
// blocks go is the derived class's.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tv {

class BufferedOut {
public:
    explicit BufferedOut(size_t capacity = 64 * 1024);
    virtual ~BufferedOut() = default;
    BufferedOut(const BufferedOut&) = delete;
    BufferedOut& operator=(const BufferedOut&) = delete;

    // Hands the buffer on whenever it is full. Raises what Emit raises.
    void Write(const char* data, size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Hands on what the buffer holds.
    void Flush();

protected:
    // Takes size bytes at data; raises when they cannot all be taken.
    virtual void Emit(const char* data, size_t size) = 0;

private:
    std::vector<char> buffer_;
    size_t used_ = 0;
};

}  // namespace tv
