#pragma once

#include <QDateTime>
#include <QString>

namespace tessarine::transactions {

// What the Receipt or the Disposition tab showed after its last load; no date is 01/01/1900.
struct TabSnapshot {
    QString name;
    QString licenceNumber;
    QString businessName;
    // The purchase price on the Receipt tab, the sale price on the Disposition tab.
    QString price;
    QString street1;
    QString street2;
    QString city;
    QString state;
    QString zip;
    QDateTime date;
};

using ReceiptSnapshot = TabSnapshot;

// The Disposition tab also remembers the non-licensee's fields.
struct DispositionSnapshot : TabSnapshot {
    QDateTime dateOfBirth;
    QString alienDocument;
    QString identification;
    bool known = false;
};

}
