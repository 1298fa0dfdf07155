#include "core/app_settings.h"

#include "platform/files/program_folder.h"

#include <QSettings>

namespace tessarine::core {

namespace {

QSettings programSettings()
{
    return QSettings(files::ProgramFolder::file(QStringLiteral("Tessarine.conf")),
                     QSettings::IniFormat);
}

}

QString AppSettings::supportContact()
{
    return programSettings()
        .value(QStringLiteral("Support/Contact"), QStringLiteral("support@tessarine.example"))
        .toString();
}

}
