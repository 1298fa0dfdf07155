#include "app/program.h"
#include "app_version.h"
#include "platform/ui/application.h"

int main(int argc, char** argv)
{
    // Fontconfig reads its configuration once, when the first font is looked up.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", tessarine::kFontConfigFile);
    tessarine::ui::Application app(argc, argv);
    return tessarine::runProgram(QApplication::arguments());
}
