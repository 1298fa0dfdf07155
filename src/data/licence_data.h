#pragma once

#include <QDateTime>
#include <QString>

namespace tessarine::data {

// The collector's own federal firearms licence data, kept in FFL.ini by line position.
class LicenceData {
public:
    // Reads FFL.ini; a missing or unreadable file reads as empty lines.
    LicenceData();
    LicenceData(const LicenceData&) = delete;
    LicenceData& operator=(const LicenceData&) = delete;

    QString LicenseeLastName() const { return m_licenseeLastName; }
    void setLicenseeLastName(const QString& vData) { m_licenseeLastName = vData; }
    QString LicenseeFirstName() const { return m_licenseeFirstName; }
    void setLicenseeFirstName(const QString& vData) { m_licenseeFirstName = vData; }
    QString LicenseeMiddleName() const { return m_licenseeMiddleName; }
    void setLicenseeMiddleName(const QString& vData) { m_licenseeMiddleName = vData; }
    QString LicenseNumber() const { return m_licenseNumber; }
    void setLicenseNumber(const QString& vData) { m_licenseNumber = vData; }
    QDateTime ExpirationDate() const { return m_expirationDate; }
    void setExpirationDate(const QDateTime& vData) { m_expirationDate = vData; }
    bool expirationWarning() const { return m_expirationWarning; }
    void setExpirationWarning(bool vData) { m_expirationWarning = vData; }
    qint16 ExpirationWarningPeriod() const { return m_expirationWarningPeriod; }
    void setExpirationWarningPeriod(qint16 vData) { m_expirationWarningPeriod = vData; }
    QString LicenseType() const { return m_licenseType; }
    void setLicenseType(const QString& vData) { m_licenseType = vData; }
    QString PremisesAddressStreet1() const { return m_premisesAddressStreet1; }
    void setPremisesAddressStreet1(const QString& vData) { m_premisesAddressStreet1 = vData; }
    QString PremisesAddressStreet2() const { return m_premisesAddressStreet2; }
    void setPremisesAddressStreet2(const QString& vData) { m_premisesAddressStreet2 = vData; }
    QString PremisesAddressCity() const { return m_premisesAddressCity; }
    void setPremisesAddressCity(const QString& vData) { m_premisesAddressCity = vData; }
    QString PremisesAddressState() const { return m_premisesAddressState; }
    void setPremisesAddressState(const QString& vData) { m_premisesAddressState = vData; }
    QString PremisesAddressZip() const { return m_premisesAddressZip; }
    void setPremisesAddressZip(const QString& vData) { m_premisesAddressZip = vData; }
    QString MailingAddressStreet1() const { return m_mailingAddressStreet1; }
    void setMailingAddressStreet1(const QString& vData) { m_mailingAddressStreet1 = vData; }
    QString MailingAddressStreet2() const { return m_mailingAddressStreet2; }
    void setMailingAddressStreet2(const QString& vData) { m_mailingAddressStreet2 = vData; }
    QString MailingAddressCity() const { return m_mailingAddressCity; }
    void setMailingAddressCity(const QString& vData) { m_mailingAddressCity = vData; }
    QString MailingAddressState() const { return m_mailingAddressState; }
    void setMailingAddressState(const QString& vData) { m_mailingAddressState = vData; }
    QString MailingAddressZip() const { return m_mailingAddressZip; }
    void setMailingAddressZip(const QString& vData) { m_mailingAddressZip = vData; }

    // Writes the whole file. Throws files::FileError.
    void save() const;

private:
    void load();

    QString m_licenseeLastName;
    QString m_licenseeFirstName;
    QString m_licenseeMiddleName;
    QString m_licenseNumber;
    QDateTime m_expirationDate;
    bool m_expirationWarning = false;
    qint16 m_expirationWarningPeriod = 0;
    QString m_licenseType;
    QString m_premisesAddressStreet1;
    QString m_premisesAddressStreet2;
    QString m_premisesAddressCity;
    QString m_premisesAddressState;
    QString m_premisesAddressZip;
    QString m_mailingAddressStreet1;
    QString m_mailingAddressStreet2;
    QString m_mailingAddressCity;
    QString m_mailingAddressState;
    QString m_mailingAddressZip;
};

}
