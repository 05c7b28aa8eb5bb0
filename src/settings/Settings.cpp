#include "settings/Settings.h"

#include <exception>

#include "base/Error.h"

namespace settings {

const char kSection[] = "MainForm";

namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar.
constexpr long long DaysFromCivil(long long y, long long m, long long d)
{
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr long long kDayZero = DaysFromCivil(2000, 12, 31);

// Counts wrap like the 32-bit registers they once lived in, so taking the
// scans off and adding them back always gives the count we started with.
int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

int WrappingSub(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

// Runs reads one after another whatever each raises, then raises the first
// error, if any: one value that cannot be read must not keep the others
// from being read.
class EachRead {
public:
    template <typename Read>
    void Run(Read read)
    {
        try {
            read();
        } catch (...) {
            if (!first_)
                first_ = std::current_exception();
        }
    }
    void RaiseFirst() const
    {
        if (first_)
            std::rethrow_exception(first_);
    }

private:
    std::exception_ptr first_;
};

enum class Stored { AnyValue, Size };

// Reads one bound with its default. A size below 1 keeps the default: the
// window would be a title bar alone, and would be saved so again at every
// close.
void LoadBound(tv::SectionStore& store, const char* name, int& bound,
               Stored kind = Stored::AnyValue)
{
    const int value = store.ReadInteger(kSection, name, bound);
    if (kind == Stored::AnyValue || value > 0)
        bound = value;
}

}  // namespace

int DayNumber(int year, int month, int day)
{
    return static_cast<int>(DaysFromCivil(year, month, day) - kDayZero);
}

void LoadSettings(tv::SectionStore& store, Bounds& bounds, RunHistory& history)
{
    EachRead reads;
    int status = 0;
    // Stays set when the read raises.
    history.statusUnread = true;
    reads.Run([&] {
        status = store.ReadInteger(kSection, "Status", 0);
        history.statusUnread = false;
    });
    // A "Status" that cannot be read is no first start: the values are there.
    if (status != 0 || history.statusUnread) {
        reads.Run([&] { LoadBound(store, "Top", bounds.top); });
        reads.Run([&] { LoadBound(store, "Left", bounds.left); });
        reads.Run([&] { LoadBound(store, "Width", bounds.width, Stored::Size); });
        reads.Run([&] { LoadBound(store, "Height", bounds.height, Stored::Size); });
        reads.Run(
            [&] { history.numRuns = store.ReadInteger(kSection, "NumRuns", history.numRuns); });
        reads.Run(
            [&] { history.lastdate = store.ReadInteger(kSection, "Lastdate", history.lastdate); });
        reads.RaiseFirst();
        return;
    }

    history.lastdate = 0;
    history.numRuns = 0;
    store.WriteInteger(kSection, "Status", 1);
    store.WriteInteger(kSection, "Top", bounds.top);
    store.WriteInteger(kSection, "Left", bounds.left);
    store.WriteInteger(kSection, "Width", bounds.width);
    store.WriteInteger(kSection, "Height", bounds.height);
    store.WriteInteger(kSection, "NumRuns", 0);
    store.WriteInteger(kSection, "Lastdate", 0);
}

void SaveSettings(tv::SectionStore& store, const Bounds& bounds, RunHistory& history)
{
    store.WriteInteger(kSection, "Top", bounds.top);
    store.WriteInteger(kSection, "Left", bounds.left);
    store.WriteInteger(kSection, "Width", bounds.width);
    store.WriteInteger(kSection, "Height", bounds.height);

    // A stored value that is missing, not text or not an integer gives our
    // own count back; it is overwritten below.
    int stored = WrappingSub(history.numRuns, history.scansThisRun);
    store.TryReadInteger(kSection, "NumRuns", stored);
    const int numRuns = WrappingAdd(stored, history.scansThisRun);
    store.WriteInteger(kSection, "NumRuns", numRuns);
    history.numRuns = numRuns;
    history.scansThisRun = 0;
    store.WriteInteger(kSection, "Lastdate", history.today);
    // Last, once everything it vouches for is written; also when it has gone
    // (the key was deleted while the program ran), else the next start would
    // take the section for new and reset what was just written.
    const bool statusGone =
        store.Query(kSection, "Status").kind == tv::SectionStore::Stored::Kind::kMissing;
    if (history.statusUnread || statusGone) {
        store.WriteInteger(kSection, "Status", 1);
        history.statusUnread = false;
    }
}

}  // namespace settings
