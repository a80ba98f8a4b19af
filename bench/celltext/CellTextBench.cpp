// The cost of writing the cell texts of one Run: FormatCell over the 400
// values (T, Ef, n, p of 100 rows) of a sweep with the default inputs.

#include <benchmark/benchmark.h>

#include <vector>

#include "model/Sweep.h"
#include "ui/CellText.h"

namespace {

class IgnoreSteps : public qv::SweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const qv::ResultRow&) override {}
};

std::vector<double> DefaultSweepValues() {
    const qv::CarrierInputs inputs{39.0, 1e16, 45.0, 1e10};
    qv::ResultTable table;
    IgnoreSteps observer;
    qv::RunSweep(inputs, table, observer);
    std::vector<double> values;
    for (int k = 1; k <= qv::ResultTable::kRowCount; ++k) {
        const qv::ResultRow& row = table.Row(k);
        values.insert(values.end(), {row.T, row.Ef, row.n, row.p});
    }
    return values;
}

void FormatCellOverADefaultSweep(benchmark::State& state) {
    const std::vector<double> values = DefaultSweepValues();
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(qv::FormatCell(v, "."));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(FormatCellOverADefaultSweep);

}  // namespace
