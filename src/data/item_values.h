#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>

namespace tessarine::data {

// An item's fields as the Description tab showed them after loading, one per Firearm column:
// a missing text is an empty text and no appraisal date is 01/01/1900.
struct ItemValues {
    QString manufacturer;
    QString importer;
    QString model;
    QString type;
    QString conditionComments;
    QDateTime appraisalDate;
    QString calibre;
    QString conditionCode;
    QString serialNumber;
    qint16 candR = 0;
    QString appraisedValue;
    QString appraisedBy;
    QString comments;

    // The fields of the item display text, in its order.
    std::array<QString, 6> displayFields() const
    {
        return {manufacturer, importer, model, type, calibre, serialNumber};
    }
};

}
