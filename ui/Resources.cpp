#include "ui/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterUiResources() { Q_INIT_RESOURCE(ui); }

namespace qv {

void UseUiResources() {
    static const bool registered = (RegisterUiResources(), true);
    (void)registered;
}

}  // namespace qv
