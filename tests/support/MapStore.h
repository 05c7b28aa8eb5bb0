// A settings store over a map, for tests: what it holds under a name is what
// the map holds. It notes the names it is asked for and the texts it stores,
// and can be told to fail one read or one write.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/SectionStore.h"

namespace testing_store {

class MapStore : public tv::SectionStore {
public:
    using Kind = Stored::Kind;

    std::string section = "MainForm";  // the one section it holds
    std::map<std::string, Stored> values;
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;
    std::string failRead;
    std::string failWrite;

    void SetText(const std::string& name, const std::string& text)
    {
        values[name] = {Kind::kText, text};
    }
    void SetNonText(const std::string& name) { values[name] = {Kind::kNotText, {}}; }

    // The stored text, "<missing>" when there is none.
    std::string Text(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() || it->second.kind != Kind::kText ? "<missing>" : it->second.text;
    }

    Stored Query(const std::string& from, const std::string& name) override
    {
        reads.push_back(name);
        if (from != section)
            return {};
        if (name == failRead)
            return {Kind::kUnreadable, {}};
        const auto it = values.find(name);
        return it == values.end() ? Stored{} : it->second;
    }

    Written Store(const std::string& to, const std::string& name, const std::string& text) override
    {
        if (to != section)
            return Written::kNoSection;
        if (name == failWrite)
            return Written::kFailed;
        writes.emplace_back(name, text);
        values[name] = {Kind::kText, text};
        return Written::kDone;
    }
};

}  // namespace testing_store
