#pragma once
// A configuration of the general model written out in a test: a material's
// band parameters with the statistics, species and temperatures given.

#include <utility>
#include <vector>

#include "model/Model.h"

namespace qv::test {

inline ModelConfiguration ConfigurationOf(MaterialId material, Statistics statistics,
                                          std::vector<Species> donors, std::vector<Species> acceptors,
                                          TemperatureRange temperatures = {}) {
    ModelConfiguration config = ConfigurationFor(material);
    config.statistics = statistics;
    config.donors = std::move(donors);
    config.acceptors = std::move(acceptors);
    config.temperatures = temperatures;
    return config;
}

}  // namespace qv::test
