/*
 * Sets the process environment before the Qt application exists, then runs the program.
 */
#include "app/process_environment.h"
#include "app/program.h"
#include "platform/ui/application.h"

int main(int argc, char** argv)
{
    tessarine::prepareProcessEnvironment();
    tessarine::ui::Application app(argc, argv);
    return tessarine::runProgram(QApplication::arguments());
}
