#pragma once
// A number as the user would type it into a field.

#include <QString>

namespace qv {

// The shortest text that reads back as v, with the user's decimal
// separator: plain from 0.001 to below 1e6, else with an exponent written
// as briefly as it is typed ("4.73e-4", "2.86e19", "1e16").
QString InputText(double v);

}  // namespace qv
