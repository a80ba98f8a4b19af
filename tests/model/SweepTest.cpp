// The temperature sweep: its notifications, the table it fills, and what an
// error in a step leaves behind.

#include "model/Sweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Exception.h"

// Counts heap allocations, so that a test can check that a sweep makes none.
namespace {
thread_local long g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qv {
namespace {

const CarrierInputs kDefaults{39, 1e16, 45, 1e10};

struct Event {
    enum Kind { Step, Row } kind;
    double T;
    int k;
};

// Records every notification and checks that row k is already stored in the
// table when RowReady(k) arrives.
class Recorder : public SweepObserver {
public:
    explicit Recorder(const ResultTable& table) : table_(table) { events.reserve(200); }

    void StepStarted(double T) override { events.push_back({Event::Step, T, 0}); }
    void RowReady(int k, const ResultRow& row) override {
        events.push_back({Event::Row, row.T, k});
        EXPECT_EQ(table_.Row(k), row) << "row " << k << " not stored before RowReady";
    }

    std::vector<Event> events;

private:
    const ResultTable& table_;
};

class Silent : public SweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const ResultRow&) override {}
};

TEST(ResultTable, FreshTableHoldsZerosInAll400Fields) {
    const ResultTable table;
    for (int k = 1; k <= 100; ++k) EXPECT_EQ(table.Row(k), ResultRow{}) << "row " << k;
}

TEST(ResultTable, RowsOutsideOneToHundredAreRefused) {
    ResultTable table;
    EXPECT_THROW(table.Row(0), EListError);
    EXPECT_THROW(table.Row(101), EListError);
}

TEST(Sweep, NotifiesStepThenRowForEachOfTheHundredTemperatures) {
    ResultTable table;
    Recorder recorder(table);
    RunSweep(kDefaults, table, recorder);

    ASSERT_EQ(recorder.events.size(), 200u);
    for (int k = 1; k <= 100; ++k) {
        const Event& step = recorder.events[2 * (k - 1)];
        const Event& row = recorder.events[2 * (k - 1) + 1];
        EXPECT_EQ(step.kind, Event::Step);
        EXPECT_EQ(step.T, 10.0 * k);
        EXPECT_EQ(row.kind, Event::Row);
        EXPECT_EQ(row.k, k);
        EXPECT_EQ(row.T, 10.0 * k);
        EXPECT_EQ(table.Row(k).T, 10.0 * k);
    }
}

TEST(Sweep, Row30HoldsThe300KReference) {
    ResultTable table;
    Silent silent;
    RunSweep(kDefaults, table, silent);
    char ef[40];
    std::snprintf(ef, sizeof ef, "%.15g", table.Row(30).Ef);
    EXPECT_EQ(table.Row(30).T, 300.0);
    EXPECT_STREQ(ef, "0.964907118620781");
}

TEST(Sweep, SecondSweepLeavesOnlyItsOwnRows) {
    ResultTable table;
    Silent silent;
    RunSweep({39, 1e17, 45, 1e10}, table, silent);
    RunSweep(kDefaults, table, silent);

    ResultTable fresh;
    RunSweep(kDefaults, fresh, silent);
    EXPECT_EQ(table, fresh);
}

TEST(Sweep, MakesNoHeapAllocation) {
    ResultTable table;
    Silent silent;
    const long before = g_allocations;
    RunSweep(kDefaults, table, silent);
    EXPECT_EQ(g_allocations - before, 0);
}

// A sweep that stops at a step keeps the rows stored before it and the
// previous sweep's rows from that step on, and tells the caller why.
TEST(Sweep, StepWithoutFermiLevelEndsTheSweepKeepingEarlierRows) {
    ResultTable previous;
    Silent silent;
    RunSweep(kDefaults, previous, silent);

    ResultTable table = previous;
    Recorder recorder(table);
    const CarrierInputs tooManyDonors{39, 2.57251e19, 45, 1e10};
    try {
        RunSweep(tooManyDonors, table, recorder);
        FAIL() << "expected ENoFermiLevel";
    } catch (const ENoFermiLevel& e) {
        EXPECT_EQ(e.Temperature(), 260.0);
    }

    // 25 complete steps and the started 26th.
    ASSERT_EQ(recorder.events.size(), 51u);
    EXPECT_EQ(recorder.events.back().kind, Event::Step);
    EXPECT_EQ(recorder.events.back().T, 260.0);
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(table.Row(k), ComputeRow(tooManyDonors, 10.0 * k));
    for (int k = 26; k <= 100; ++k) EXPECT_EQ(table.Row(k), previous.Row(k));
}

TEST(Sweep, OverflowEndsTheSweepAtItsStepAndLeavesTheTable) {
    ResultTable previous;
    Silent silent;
    RunSweep(kDefaults, previous, silent);

    ResultTable table = previous;
    Recorder recorder(table);
    EXPECT_THROW(RunSweep({39, -1e308, 45, 1e308}, table, recorder), EOverflow);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].T, 10.0);
    EXPECT_EQ(table, previous);

    // The next sweep computes normally.
    RunSweep(kDefaults, table, silent);
    EXPECT_EQ(table, previous);
}

}  // namespace
}  // namespace qv
