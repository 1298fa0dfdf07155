// One QApplication for every test of a program, on the offscreen platform.
#include "app_version.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    if (qEnvironmentVariableIsEmpty("LANG"))
        qputenv("LANG", QByteArrayLiteral("en_US.UTF-8"));
    qputenv("FONTCONFIG_FILE", tessarine::kFontConfigFile);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
