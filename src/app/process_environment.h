#pragma once

#include "app_version.h"

#include <QFile>
#include <QtGlobal>

#include <malloc.h>

namespace tessarine {

// The environment the program sets for itself before its Qt application starts. The tests
// and benchmarks set the same, so that they check and measure what the program does.
inline void prepareProcessEnvironment()
{
    // Fontconfig reads its configuration once, when the first font is looked up.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", kFontConfigFile);
    // Without TZ the C library re-reads the zone file for every local date it builds,
    // which dominates reading a large table of dates.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // The PDF writer takes and frees two 16 MB buffers a page: kept in the heap, not returned
    // and faulted in again.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 48 * 1024 * 1024);
}

}
