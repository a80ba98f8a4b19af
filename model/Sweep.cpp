#include "model/Sweep.h"

#include "platform/Exception.h"

namespace qv {

ResultRow& ResultTable::Row(int k) {
    if (k < 1 || k > kRowCount) throw EListError(k);
    return rows_[static_cast<std::size_t>(k - 1)];
}

const ResultRow& ResultTable::Row(int k) const {
    if (k < 1 || k > kRowCount) throw EListError(k);
    return rows_[static_cast<std::size_t>(k - 1)];
}

void RunSweep(const CarrierInputs& inputs, ResultTable& table, SweepObserver& observer) {
    // T advances by repeated addition; every value up to 1010 is exact, so
    // the loop makes exactly 100 steps.
    int k = 0;
    for (double T = 10.0; T < 1010.0; T += 10.0) {
        observer.StepStarted(T);
        const ResultRow row = ComputeRow(inputs, T);
        ++k;
        table.Row(k) = row;
        observer.RowReady(k, row);
    }
}

}  // namespace qv
