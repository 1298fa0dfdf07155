#include "app/program.h"
#include "app_version.h"
#include "platform/ui/application.h"

#include <QFile>

int main(int argc, char** argv)
{
    // Fontconfig reads its configuration once, when the first font is looked up.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", tessarine::kFontConfigFile);
    // Without TZ the C library re-reads the zone file for every local date it builds,
    // which dominates reading a large table of dates.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    tessarine::ui::Application app(argc, argv);
    return tessarine::runProgram(QApplication::arguments());
}
