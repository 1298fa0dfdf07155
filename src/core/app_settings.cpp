/*
 * Reads the program's own settings from Tessarine.conf in the program folder in INI format. Each
 * getter opens the file afresh and falls back to the value the file ships with when its key is
 * absent.
 */
#include "core/app_settings.h"

#include "platform/files/program_folder.h"

#include <QSettings>

namespace tessarine::core {

namespace {

QSettings programSettings()
{
    // A new QSettings is made on each call, so a change to the file is seen by the next read.
    return QSettings(files::ProgramFolder::file(QStringLiteral("Tessarine.conf")),
                     QSettings::IniFormat);
}

QString setting(const QString& key, const QString& shipped)
{
    return programSettings().value(key, shipped).toString();
}

// The values Tessarine.conf ships with, for a folder whose file lacks them.
constexpr const char* shippedLinkTargets[AppSettings::linkCount] = {
    "https://www.atf.gov/firearms/curios-relics",
    "https://www.atf.gov/firearms/federal-firearms-licenses",
    "https://groups.io/g/candr",
    "https://www.milsurps.com/",
    "https://thecmp.org/",
};

}

QString AppSettings::supportContact()
{
    return setting(QStringLiteral("Support/Contact"), QStringLiteral("support@tessarine.example"));
}

QString AppSettings::linkTarget(int index)
{
    // An index out of range returns an empty string without the file being read.
    if (index < 0 || index >= linkCount)
        return {};
    // Keys count from 1 while indexes count from 0: index 0 reads Links/Target1, and index 4 reads
    // Links/Target5.
    return setting(QStringLiteral("Links/Target%1").arg(index + 1),
                   QString::fromLatin1(shippedLinkTargets[index]));
}

QString AppSettings::collectorsSiteName()
{
    return setting(QStringLiteral("Links/SiteName4"), QStringLiteral("Milsurps"));
}

QString AppSettings::systemInfoTool()
{
    return setting(QStringLiteral("SystemInfo/Command"), QStringLiteral("hardinfo"));
}

}
