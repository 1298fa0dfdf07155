#include "platform/ui/step.h"

#include <QtGlobal>

namespace tessarine::ui {

void noteSkippedStep(const std::exception& e)
{
    qWarning("step skipped: %s", e.what());
}

}
