#pragma once
// The input of the exact solutions written in Python (tests/model/
// exact_carrier_model.py, exact_band_diagram.py): configurations of the
// general model and temperatures as JSON, and the scripts' lines of numbers.

#include <string>
#include <vector>

#include "model/Model.h"

namespace qv::test {

// The number as JSON, with the 17 significant digits that read back as the
// same double.
std::string ExactNumber(double value);

// One case: {"band":{...},"statistics":...,"donors":[[meV,density,g],...],
// "acceptors":[...],"temperatures":[...]}.
std::string ExactCaseJson(const ModelConfiguration& config, const std::vector<double>& temperatures);

// The script's input: {"fermiHalf":[...],"cases":[...]}, without
// "fermiHalf" when there are no arguments for F1/2.
std::string ExactInputJson(const std::vector<std::string>& cases, const std::vector<double>& fermiHalf = {});

// Runs the script with Python on the input; its output's lines, one vector
// of numbers each (tests/support/Process.h, NumberLines). A failure of the
// script fails the test.
std::vector<std::vector<double>> RunExactScript(const std::string& script, const std::string& input);

}  // namespace qv::test
