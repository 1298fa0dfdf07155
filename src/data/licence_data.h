/*
 * Holds the collector's own licence details in memory: the constructor fills every field from the
 * file, the setters change only the in-memory fields, and nothing reaches the file until save()
 * writes all of them back at once. Callers edit through one instance and then call save(); because
 * save() is const, a save that throws leaves the edited fields in place.
 */
#pragma once

#include <QDateTime>
#include <QString>

namespace tessarine::data {

// The collector's own federal firearms licence data, kept in FFL.ini by line position.
class LicenceData {
public:
    // Reads FFL.ini; a missing or unreadable file reads as empty lines.
    LicenceData();
    // Copying is deleted, so code that edits the licence passes one instance by reference, and
    // every edit made through it reaches the same save().
    LicenceData(const LicenceData&) = delete;
    LicenceData& operator=(const LicenceData&) = delete;

    QString licenseeLastName() const { return m_licenseeLastName; }
    void setLicenseeLastName(const QString& name) { m_licenseeLastName = name; }
    QString licenseeFirstName() const { return m_licenseeFirstName; }
    void setLicenseeFirstName(const QString& name) { m_licenseeFirstName = name; }
    QString licenseeMiddleName() const { return m_licenseeMiddleName; }
    void setLicenseeMiddleName(const QString& name) { m_licenseeMiddleName = name; }
    QString licenceNumber() const { return m_licenceNumber; }
    void setLicenceNumber(const QString& number) { m_licenceNumber = number; }
    QDateTime expirationDate() const { return m_expirationDate; }
    void setExpirationDate(const QDateTime& date) { m_expirationDate = date; }
    bool expirationWarning() const { return m_expirationWarning; }
    void setExpirationWarning(bool on) { m_expirationWarning = on; }
    // A qint16, so the warning lead time can be at most 32767 days.
    qint16 warningDays() const { return m_warningDays; }
    void setWarningDays(qint16 days) { m_warningDays = days; }
    QString licenceType() const { return m_licenceType; }
    void setLicenceType(const QString& type) { m_licenceType = type; }
    // The premises and mailing addresses are two independent sets of five fields; setting one
    // never touches the other.
    QString premisesStreet1() const { return m_premisesStreet1; }
    void setPremisesStreet1(const QString& street) { m_premisesStreet1 = street; }
    QString premisesStreet2() const { return m_premisesStreet2; }
    void setPremisesStreet2(const QString& street) { m_premisesStreet2 = street; }
    QString premisesCity() const { return m_premisesCity; }
    void setPremisesCity(const QString& city) { m_premisesCity = city; }
    QString premisesState() const { return m_premisesState; }
    void setPremisesState(const QString& state) { m_premisesState = state; }
    QString premisesZip() const { return m_premisesZip; }
    void setPremisesZip(const QString& zip) { m_premisesZip = zip; }
    QString mailingStreet1() const { return m_mailingStreet1; }
    void setMailingStreet1(const QString& street) { m_mailingStreet1 = street; }
    QString mailingStreet2() const { return m_mailingStreet2; }
    void setMailingStreet2(const QString& street) { m_mailingStreet2 = street; }
    QString mailingCity() const { return m_mailingCity; }
    void setMailingCity(const QString& city) { m_mailingCity = city; }
    QString mailingState() const { return m_mailingState; }
    void setMailingState(const QString& state) { m_mailingState = state; }
    QString mailingZip() const { return m_mailingZip; }
    void setMailingZip(const QString& zip) { m_mailingZip = zip; }

    // Writes the whole file. Throws files::FileError.
    void save() const;

private:
    // Private, so an existing instance cannot be made to reread the file; a fresh read needs a new
    // LicenceData.
    void load();

    // The licensee's name is held as three separate parts, and no combined form is stored.
    QString m_licenseeLastName;
    QString m_licenseeFirstName;
    QString m_licenseeMiddleName;
    QString m_licenceNumber;
    QDateTime m_expirationDate;
    // These start as off and zero through their in-class initializers, before the constructor
    // reads the file.
    bool m_expirationWarning = false;
    qint16 m_warningDays = 0;
    QString m_licenceType;
    QString m_premisesStreet1;
    QString m_premisesStreet2;
    QString m_premisesCity;
    QString m_premisesState;
    QString m_premisesZip;
    QString m_mailingStreet1;
    QString m_mailingStreet2;
    QString m_mailingCity;
    QString m_mailingState;
    QString m_mailingZip;
};

}
