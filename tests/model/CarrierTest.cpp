#include <gtest/gtest.h>
#include <cstdio>
#include "model/Carrier.h"
using namespace qv;
TEST(Carrier, Probe) {
  CarrierInputs in{39, 1e16, 45, 1e10};
  for (double T : {10.0, 20.0, 30.0, 300.0, 1000.0}) {
    auto s = SolveRow(in, T);
    std::printf("%g %.15g %.15g %.15g %d\n", T, s.row.Ef, s.row.n, s.row.p, s.passes);
  }
}
