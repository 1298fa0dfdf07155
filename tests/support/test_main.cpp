// One QApplication for every test of a program, on the offscreen platform, in the program's
// style.
#include "app/process_environment.h"
#include "platform/ui/program_style.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    if (qEnvironmentVariableIsEmpty("LANG"))
        qputenv("LANG", QByteArrayLiteral("en_US.UTF-8"));
    tessarine::prepareProcessEnvironment();
    QApplication app(argc, argv);
    QApplication::setStyle(new tessarine::ui::ProgramStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
