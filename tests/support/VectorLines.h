// The result list in memory, for code that runs without a window: the unit
// tests, the fuzz targets, the Win32 layer's checks and the benchmark.
#pragma once

#include <string>
#include <vector>

#include "base/Lines.h"

namespace testing_lines {

class VectorLines : public tv::Lines {
public:
    std::vector<std::string> items;

    void Clear() override { items.clear(); }
    void Append(const std::string& line) override { items.push_back(line); }
    void InsertFront(const std::string& line) override { items.insert(items.begin(), line); }
    int Count() const override { return static_cast<int>(items.size()); }
    std::string Get(int index) const override { return items.at(static_cast<size_t>(index)); }
};

}  // namespace testing_lines
