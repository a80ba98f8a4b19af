#include "cli/Study.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "cli/InOrder.h"
#include "model/Model.h"
#include "model/Sweep.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ModelTable.h"
#include "resultfile/ResultFile.h"

namespace qv::cli {

namespace {

// Nobody watches a sweep of the command line step by step.
class Unobserved final : public SweepObserver, public ModelSweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const ResultRow&) override {}
    void RowReady(int, const ModelRow&) override {}
};

bool IsStudy(const Combinations& combinations) { return combinations.Count() > 1; }

// The designed sweep's text, as it always was. Its four inputs are those
// of the configuration, whether they came from the four options or from
// --donor and --acceptor.
std::string DesignedText(const SweepRequest& request, std::size_t index) {
    const CarrierInputs inputs = DesignInputs(request.combinations.ConfigurationAt(index));
    ResultTable table;
    Unobserved observer;
    RunSweep(inputs, table, observer);
    if (request.format == OutputFormat::kResult) return ResultFileBytes(table);
    if (!IsStudy(request.combinations)) return CsvBytes(table);
    std::string text;
    AppendStudyCsvLines(text, inputs, table);
    return text;
}

// A study's CSV line lead: the combination's listed inputs, each followed
// by a comma.
std::string Lead(const Combinations& combinations, std::size_t index) {
    std::string lead;
    for (const Combinations::Listed& listed : combinations.ListedAt(index)) {
        AppendCsvNumber(lead, listed.value);
        lead += ',';
    }
    return lead;
}

std::string ModelText(const SweepRequest& request, std::size_t index) {
    const ModelConfiguration config = request.combinations.ConfigurationAt(index);
    std::vector<ModelRow> rows;
    Unobserved observer;
    RunModelSweep(config, rows, observer);
    std::string text;
    switch (request.format) {
    case OutputFormat::kResult: return ModelResultFileBytes(config, rows);
    case OutputFormat::kJson:
        AppendModelJson(text, config, request.combinations.IsDesign(), rows, request.columns);
        return text;
    case OutputFormat::kCsv:
        if (!IsStudy(request.combinations)) return ModelCsvBytes(rows, request.columns);
        AppendModelCsvLines(text, Lead(request.combinations, index), rows, request.columns);
        return text;
    }
    return text;
}

// Runs on a worker thread, so nothing may escape it.
SweepOutcome Sweep(const SweepRequest& request, std::size_t index) noexcept {
    SweepOutcome outcome;
    try {
        const bool designed = request.combinations.IsDesign() && request.format != OutputFormat::kJson &&
                              request.columns == ModelColumns::kBasic;
        outcome.text = designed ? DesignedText(request, index) : ModelText(request, index);
    } catch (const Exception& error) {
        outcome.failure = error.Message();
    } catch (const std::exception& error) {
        outcome.failure = error.what();
    }
    return outcome;
}

// The names of a study's listed inputs, each followed by a comma: those of
// the pairs given.
std::string LeadColumns(const Combinations& combinations) {
    std::string columns;
    for (const Combinations::Listed& listed : combinations.ListedAt(0)) {
        columns.append(kCsvInputColumns[listed.input]).append(",");
    }
    return columns;
}

}  // namespace

std::string StudyPrologue(const SweepRequest& request) {
    if (request.format != OutputFormat::kCsv || !IsStudy(request.combinations)) return {};
    if (request.combinations.IsDesign() && request.columns == ModelColumns::kBasic)
        return StudyCsvHeaderLine();
    return LeadColumns(request.combinations) + ModelCsvColumns(request.columns) + "\r\n";
}

void RunStudy(const SweepRequest& request, unsigned threads,
              const std::function<void(std::size_t index, const SweepOutcome&)>& consume) {
    const auto rows = static_cast<std::size_t>(request.combinations.Model().temperatures.count);
    ForEachInOrder<SweepOutcome>(
        request.combinations.Count(), threads,
        [&](std::size_t index) noexcept { return Sweep(request, index); },
        [&](std::size_t index, const SweepOutcome& outcome) { consume(index, outcome); },
        MostSweepsAhead(request.combinations.IsDesign() ? ResultTable::kRowCount : rows));
}

std::size_t MostSweepsAhead(std::size_t rows) {
    constexpr std::size_t kRowsAhead = kMostResultsAhead * ResultTable::kRowCount;
    return std::clamp<std::size_t>(kRowsAhead / std::max<std::size_t>(rows, 1), 1, kMostResultsAhead);
}

unsigned CoreCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

}  // namespace qv::cli
