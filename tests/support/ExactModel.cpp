#include "tests/support/ExactModel.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/Process.h"

namespace qv::test {

namespace {

std::string NumberList(const std::vector<double>& values) {
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) s += (i > 0 ? "," : "") + ExactNumber(values[i]);
    return s + "]";
}

std::string SpeciesJson(const std::vector<Species>& species) {
    std::string s = "[";
    for (std::size_t i = 0; i < species.size(); ++i)
        s += (i > 0 ? "," : "") + NumberList({species[i].meV, species[i].density, species[i].degeneracy});
    return s + "]";
}

}  // namespace

std::string ExactNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string ExactCaseJson(const ModelConfiguration& config, const std::vector<double>& temperatures) {
    const BandParameters& b = config.band;
    return "{\"band\":{\"Eg0\":" + ExactNumber(b.Eg0) + ",\"alpha\":" + ExactNumber(b.alpha) +
           ",\"beta\":" + ExactNumber(b.beta) + ",\"Nc300\":" + ExactNumber(b.Nc300) +
           ",\"Nv300\":" + ExactNumber(b.Nv300) + ",\"ncExponent\":" + ExactNumber(b.ncExponent) +
           ",\"nvExponent\":" + ExactNumber(b.nvExponent) + ",\"boltzmann\":" + ExactNumber(b.boltzmann) +
           "},\"statistics\":\"" +
           (config.statistics == Statistics::Boltzmann ? "boltzmann" : "fermi-dirac") +
           "\",\"donors\":" + SpeciesJson(config.donors) + ",\"acceptors\":" + SpeciesJson(config.acceptors) +
           ",\"temperatures\":" + NumberList(temperatures) + "}";
}

std::string ExactInputJson(const std::vector<std::string>& cases, const std::vector<double>& fermiHalf) {
    std::string s = "{";
    if (!fermiHalf.empty()) s += "\"fermiHalf\":" + NumberList(fermiHalf) + ",";
    s += "\"cases\":[";
    for (std::size_t i = 0; i < cases.size(); ++i) s += (i > 0 ? "," : "") + cases[i];
    return s + "]}";
}

std::vector<std::vector<double>> RunExactScript(const std::string& script, const std::string& input) {
    const ProcessResult r = RunWithInputFile(QV_PYTHON3, {script}, input);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    return NumberLines(r.out);
}

}  // namespace qv::test
