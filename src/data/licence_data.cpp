/*
 * Loads and saves the licence settings kept in FFL.ini in the program folder. load reads values by
 * their position in the file, not by key. The file's first line is the [FFL] header, and the next
 * eighteen lines hold the fields in the order save writes them, so the two methods must stay in
 * step. Each value is whatever follows the first "=" on its line. Missing lines read as empty
 * text. That leaves the warning fields unchanged but sets the expiration date to the current time.
 */
#include "data/licence_data.h"

#include "platform/files/file_error.h"
#include "platform/files/file_lookup.h"
#include "platform/files/line_file.h"
#include "platform/files/program_folder.h"
#include "platform/text/regional.h"

#include <QStringList>

#include <optional>

namespace tessarine::data {

namespace {

const auto kFileName = QLatin1String("FFL.ini");

QString licencePath()
{
    // Uses the existing spelling of the file name when there is one. On a case-sensitive file
    // system, save then overwrites that file rather than creating a second one.
    const QString found = files::findFileNoCase(files::ProgramFolder::path(), kFileName);
    return found.isEmpty() ? files::ProgramFolder::file(kFileName) : found;
}

// The value of a line is what follows its first "="; a line without one is all value.
QString valueOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // For example, "a=b=c" gives "b=c".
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
    // Any nonzero number reads as true, so "-1" gives true and "0" gives false. Any other text
    // gives no value, and the field keeps what it had.
    if (const auto number = text::Regional::parseNumber(value))
        return *number != 0;
    return std::nullopt;
}

}

LicenceData::LicenceData()
    : m_expirationDate(text::zeroDate())
{
    load();
}

void LicenceData::load()
{
    QStringList lines;
    try {
        lines = files::readLines(licencePath());
    } catch (const files::FileError&) {
        // A missing or unreadable file reads as empty lines.
    }
    const auto value = [&](int line) {
        // Lines are counted from 1. The bound check keeps at() within the list when the file is
        // short.
        return line <= lines.size() ? valueOf(lines.at(line - 1)) : QString();
    };

    m_licenseeLastName = value(2);
    m_licenseeFirstName = value(3);
    m_licenseeMiddleName = value(4);
    m_licenceNumber = value(5);
    // An empty date means now. A date that cannot be parsed leaves the zero date set by the
    // constructor.
    if (const QString date = value(6); date.isEmpty())
        m_expirationDate = text::currentDateTime();
    else if (const auto parsed = text::Regional::parseDateTime(date))
        m_expirationDate = *parsed;
    if (const auto warning = truthValue(value(7)))
        m_expirationWarning = *warning;
    if (const auto number = text::Regional::parseNumber(value(8))) {
        // A number outside the 16-bit range gives no value and leaves m_warningDays unchanged.
        if (const auto period = text::toInt16(*number))
            m_warningDays = *period;
    }
    m_licenceType = value(9);
    m_premisesStreet1 = value(10);
    m_premisesStreet2 = value(11);
    m_premisesCity = value(12);
    m_premisesState = value(13);
    m_premisesZip = value(14);
    m_mailingStreet1 = value(15);
    m_mailingStreet2 = value(16);
    m_mailingCity = value(17);
    m_mailingState = value(18);
    m_mailingZip = value(19);
}

void LicenceData::save() const
{
    // The date, the flag and the period are formatted by the program itself, so only the free
    // texts go through oneLine.
    files::writeLines(
        licencePath(),
        {
            QStringLiteral("[FFL]"),
            QStringLiteral("LicenseeLastName=") + oneLine(m_licenseeLastName),
            QStringLiteral("LicenseeFirstName=") + oneLine(m_licenseeFirstName),
            QStringLiteral("LicenseeMiddleName=") + oneLine(m_licenseeMiddleName),
            QStringLiteral("LicenseNumber=") + oneLine(m_licenceNumber),
            QStringLiteral("ExpirationDate=") + text::Regional::dateTimeText(m_expirationDate),
            QStringLiteral("ExpirationWarning=")
                + (m_expirationWarning ? QStringLiteral("True") : QStringLiteral("False")),
            QStringLiteral("ExpirationWarningPeriod=") + QString::number(m_warningDays),
            QStringLiteral("LicenseType=") + oneLine(m_licenceType),
            QStringLiteral("PremisesAddressStreet1=") + oneLine(m_premisesStreet1),
            QStringLiteral("PremisesAddressStreet2=") + oneLine(m_premisesStreet2),
            QStringLiteral("PremisesAddressCity=") + oneLine(m_premisesCity),
            QStringLiteral("PremisesAddressState=") + oneLine(m_premisesState),
            QStringLiteral("PremisesAddressZip=") + oneLine(m_premisesZip),
            QStringLiteral("MailingAddressStreet1=") + oneLine(m_mailingStreet1),
            QStringLiteral("MailingAddressStreet2=") + oneLine(m_mailingStreet2),
            QStringLiteral("MailingAddressCity=") + oneLine(m_mailingCity),
            QStringLiteral("MailingAddressState=") + oneLine(m_mailingState),
            QStringLiteral("MailingAddressZip=") + oneLine(m_mailingZip),
        });
}

}
