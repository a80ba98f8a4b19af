#pragma once
// A number as the user would type it into a field.

#include <QString>

namespace qv {

// The shortest text that reads back as the same number, with the user's
// decimal separator and the exponent as typed into the fields: 1e16, 2.5e-3.
QString InputText(double v);

}  // namespace qv
