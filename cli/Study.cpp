#include "cli/Study.h"

#include <exception>
#include <thread>

#include "cli/InOrder.h"
#include "model/Sweep.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ResultFile.h"

namespace qv::cli {

namespace {

// Nobody watches a sweep of the command line step by step.
class Unobserved final : public SweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const ResultRow&) override {}
};

bool IsStudy(const Combinations& combinations) { return combinations.Count() > 1; }

std::string TableText(const Combinations& combinations, OutputFormat format, const CarrierInputs& inputs,
                      const ResultTable& table) {
    if (format == OutputFormat::kResult) return ResultFileBytes(table);
    if (!IsStudy(combinations)) return CsvBytes(table);
    std::string text;
    AppendStudyCsvLines(text, inputs, table);
    return text;
}

// Runs on a worker thread, so nothing may escape it.
SweepOutcome Sweep(const Combinations& combinations, OutputFormat format, std::size_t index) noexcept {
    SweepOutcome outcome;
    try {
        const CarrierInputs inputs = combinations.At(index);
        ResultTable table;
        Unobserved observer;
        RunSweep(inputs, table, observer);
        outcome.text = TableText(combinations, format, inputs, table);
    } catch (const Exception& error) {
        outcome.failure = error.Message();
    } catch (const std::exception& error) {
        outcome.failure = error.what();
    }
    return outcome;
}

}  // namespace

std::string StudyPrologue(const Combinations& combinations, OutputFormat format) {
    if (format == OutputFormat::kCsv && IsStudy(combinations)) return StudyCsvHeaderLine();
    return {};
}

void RunStudy(const Combinations& combinations, OutputFormat format, unsigned threads,
              const std::function<void(std::size_t index, const SweepOutcome&)>& consume) {
    ForEachInOrder<SweepOutcome>(
        combinations.Count(), threads,
        [&](std::size_t index) noexcept { return Sweep(combinations, format, index); },
        [&](std::size_t index, const SweepOutcome& outcome) { consume(index, outcome); });
}

unsigned CoreCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

}  // namespace qv::cli
