// The result list as the subsystems see it: an ordered list of 8-bit text
// lines. The window's list box is the real one; tests use VectorLines.
// Portable.
#pragma once

#include <string>
#include <vector>

namespace tv {

class Lines {
public:
    virtual ~Lines() = default;
    virtual void Clear() = 0;
    // Append and Insert throw tv::Error("Unable to insert a line") when the
    // list refuses the line; the list is then unchanged.
    virtual void Append(const std::string& line) = 0;
    virtual void InsertFront(const std::string& line) = 0;
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
};

// A list in memory, for code that runs without a window.
class VectorLines : public Lines {
public:
    std::vector<std::string> items;

    void Clear() override { items.clear(); }
    void Append(const std::string& line) override { items.push_back(line); }
    void InsertFront(const std::string& line) override { items.insert(items.begin(), line); }
    int Count() const override { return static_cast<int>(items.size()); }
    std::string Get(int index) const override { return items.at(static_cast<size_t>(index)); }
};

}  // namespace tv
