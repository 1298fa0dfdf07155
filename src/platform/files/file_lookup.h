#pragma once

#include <QString>

namespace tessarine::files {

// The real path of `name` in `folder` matched without regard to letter case (the exact
// spelling wins when both exist); empty when there is none.
QString findFileNoCase(const QString& folder, const QString& name);

}
