#pragma once
// The errors of the window's model settings.

#include <string>

#include "platform/Exception.h"

namespace qv {

// A setting of the model dialog that cannot be taken: the setting's name,
// then what is wrong with it.
class ESettingError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace qv
