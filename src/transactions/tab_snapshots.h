#pragma once

#include <QDateTime>
#include <QString>

namespace tessarine::transactions {

// What the Receipt tab showed after its last load; no date is 01/01/1900.
struct ReceiptSnapshot {
    QString Name;
    QString LicenseNo;
    QString BusName;
    QString purchPrice;
    QString Street1;
    QString Street2;
    QString City;
    QString State;
    QString Zip;
    QDateTime Date;
};

// What the Disposition tab showed after its last load; no date is 01/01/1900.
struct DispositionSnapshot {
    QString Name;
    QString LicenseNo;
    QString BusName;
    QString salePrice;
    QString Street1;
    QString Street2;
    QString City;
    QString State;
    QString Zip;
    QDateTime Date;
    QDateTime nonLicenseDOB;
    QString AlienResidenceDoc;
    QString nonlicenseID;
    bool CheckKnown = false;
};

}
