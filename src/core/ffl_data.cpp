#include "core/ffl_data.h"

#include "data/run_state.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lookup.h"
#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessarine::core {

namespace {

const auto kFileName = QLatin1String("FFL.ini");

QString fflPath()
{
    const QString found = files::findFileNoCase(files::ProgramFolder::path(), kFileName);
    return found.isEmpty() ? files::ProgramFolder::file(kFileName) : found;
}

// The value of a line is what follows its first "="; a line without one is all value.
QString valueOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.mid(equals + 1);
}

// A line break inside a value would shift every later line of the file.
QString oneLine(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

std::optional<bool> truthValue(const QString& value)
{
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = text::Regional::parseNumber(value))
        return *number != 0;
    return std::nullopt;
}

}

LicenceData::LicenceData()
    : m_expirationDate(text::zeroDate())
{
    LoadFFLData();
}

void LicenceData::LoadFFLData()
{
    QStringList lines;
    try {
        lines = files::readLines(fflPath());
    } catch (const files::FileError&) {
        // A missing or unreadable file reads as empty lines.
    }
    const auto value = [&](int line) { return line <= lines.size() ? valueOf(lines.at(line - 1)) : QString(); };

    m_licenseeLastName = value(2);
    m_licenseeFirstName = value(3);
    m_licenseeMiddleName = value(4);
    m_licenseNumber = value(5);
    if (const QString date = value(6); date.isEmpty())
        m_expirationDate = text::currentDateTime();
    else if (const auto parsed = text::Regional::parseDateTime(date))
        m_expirationDate = *parsed;
    if (const auto warning = truthValue(value(7)))
        m_expirationWarning = *warning;
    if (const auto number = text::Regional::parseNumber(value(8))) {
        if (const auto period = text::toInt16(*number))
            m_expirationWarningPeriod = *period;
    }
    m_licenseType = value(9);
    m_premisesAddressStreet1 = value(10);
    m_premisesAddressStreet2 = value(11);
    m_premisesAddressCity = value(12);
    m_premisesAddressState = value(13);
    m_premisesAddressZip = value(14);
    m_mailingAddressStreet1 = value(15);
    m_mailingAddressStreet2 = value(16);
    m_mailingAddressCity = value(17);
    m_mailingAddressState = value(18);
    m_mailingAddressZip = value(19);
}

void LicenceData::SaveFFLData() const
{
    files::writeLines(fflPath(), {
        QStringLiteral("[FFL]"),
        QStringLiteral("LicenseeLastName=") + oneLine(m_licenseeLastName),
        QStringLiteral("LicenseeFirstName=") + oneLine(m_licenseeFirstName),
        QStringLiteral("LicenseeMiddleName=") + oneLine(m_licenseeMiddleName),
        QStringLiteral("LicenseNumber=") + oneLine(m_licenseNumber),
        QStringLiteral("ExpirationDate=") + text::Regional::dateTimeText(m_expirationDate),
        QStringLiteral("ExpirationWarning=") + (m_expirationWarning ? QStringLiteral("True") : QStringLiteral("False")),
        QStringLiteral("ExpirationWarningPeriod=") + QString::number(m_expirationWarningPeriod),
        QStringLiteral("LicenseType=") + oneLine(m_licenseType),
        QStringLiteral("PremisesAddressStreet1=") + oneLine(m_premisesAddressStreet1),
        QStringLiteral("PremisesAddressStreet2=") + oneLine(m_premisesAddressStreet2),
        QStringLiteral("PremisesAddressCity=") + oneLine(m_premisesAddressCity),
        QStringLiteral("PremisesAddressState=") + oneLine(m_premisesAddressState),
        QStringLiteral("PremisesAddressZip=") + oneLine(m_premisesAddressZip),
        QStringLiteral("MailingAddressStreet1=") + oneLine(m_mailingAddressStreet1),
        QStringLiteral("MailingAddressStreet2=") + oneLine(m_mailingAddressStreet2),
        QStringLiteral("MailingAddressCity=") + oneLine(m_mailingAddressCity),
        QStringLiteral("MailingAddressState=") + oneLine(m_mailingAddressState),
        QStringLiteral("MailingAddressZip=") + oneLine(m_mailingAddressZip),
    });
}

void LicenceData::CheckExpirationWarning() const
{
    CheckExpirationWarning(text::currentDateTime());
}

void LicenceData::CheckExpirationWarning(const QDateTime& now) const
{
    if (!m_expirationWarning)
        return;
    // 32 bits: an expiration left at the zero date is some 45,000 days past and must
    // still warn, not overflow.
    const double days = std::nearbyint(text::daysBetween(now, m_expirationDate));
    const auto count = static_cast<qint32>(std::clamp(days, double(std::numeric_limits<qint32>::min()),
                                                      double(std::numeric_limits<qint32>::max())));
    if (count <= m_expirationWarningPeriod) {
        ui::msgBox(QStringLiteral("Your FFL will expire in ") + QString::number(count) + QStringLiteral(" days."),
                   ui::applicationTitle(), ui::MsgButtons::Ok);
    }
}

LicenceData& FFL()
{
    auto& instance = data::runState().gFFL;
    if (!instance)
        instance = std::make_shared<LicenceData>();
    return *instance;
}

void releaseFFL()
{
    // Dropped before the write, so the next use reads the file again whatever happens.
    const std::shared_ptr<LicenceData> released = std::move(data::runState().gFFL);
    if (!released)
        return;
    try {
        released->SaveFFLData();
    } catch (const files::FileError& e) {
        ui::noteSkippedStep(e);
        ui::msgBox(QStringLiteral("FFL data could not be saved to FFL.ini."), ui::applicationTitle(),
                   ui::MsgButtons::Ok);
    }
}

}
