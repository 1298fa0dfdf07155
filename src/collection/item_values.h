#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace tessarine::collection {

// The current item's fields as the Description tab showed them after loading; no
// appraisal date is remembered as 01/01/1900.
struct ItemValues {
    QString Manufacturer;
    QString Importer;
    QString Model;
    QString Type;
    QString CondComments;
    QDateTime dateCurValue;
    QString CalOrGauge;
    QString ConditionCode;
    QString SerialNo;
    qint16 CandR = 0;
    QString curValue;
    QString appraisedBy;
    QString Comments;
};

}
