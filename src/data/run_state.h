#pragma once

#include "data/collection_data.h"
#include "platform/ui/window_twips.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tessarine::core {
class LicenceData;
}

namespace tessarine::data {

// One person's texts in a person table, columns 0 to 5 (1 lastName, 2 firstName,
// 3 BusName, 4 Street1, 5 LicenseNo; column 0 unused), with the stamp of the stored row
// they were read from (db::Recordset::rowStampAt) and the name list's entry made of them,
// which a reload may take again by the stamp. A text set by hand drops both, so that row
// is read again.
class PersonTableRow {
public:
    using Texts = std::array<QString, 6>;

    PersonTableRow() = default;
    PersonTableRow(Texts texts, quint64 stamp = 0, QString listedName = {})
        : m_texts(std::move(texts))
        , m_listedName(std::move(listedName))
        , m_stamp(stamp)
    {
    }

    const QString& operator[](std::size_t column) const { return m_texts[column]; }
    const Texts& texts() const { return m_texts; }
    // 0 when no stored row gave these texts as they stand.
    quint64 stamp() const { return m_stamp; }
    // The name list's entry made of the texts as read; null when they make none.
    const QString& listedName() const { return m_listedName; }
    void setText(std::size_t column, const QString& text)
    {
        m_texts[column] = text;
        m_listedName.clear();
        m_stamp = 0;
    }

    // Rows with the same texts are alike, whichever stored row they came from.
    bool operator==(const PersonTableRow& other) const { return m_texts == other.m_texts; }

private:
    Texts m_texts;
    QString m_listedName;
    quint64 m_stamp = 0;
};

// Rows 0 to the person count (row 0 unused).
using PersonTable = std::vector<PersonTableRow>;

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

// A window's outer place in its normal state (the one a maximized window goes back to), and
// its state: 0 normal, 1 minimized, 2 maximized.
struct WindowPlace {
    ui::TwipsPlace normal;
    int state = 0;
};

// The state every window shares for the whole run: flags and remembered values. It starts
// empty (texts "", flags false, numbers 0, objects nothing) and keeps its values when the
// databases are reopened.
struct RunState {
    std::shared_ptr<core::LicenceData> gFFL;
    qint16 gintRecPersonPos = 0;
    qint16 gintDispPersonPos = 0;
    bool gblnNewItemAdded = false;
    PersonTable gstrRecPersons;
    PersonTable gstrDispPersons;
    ItemValues LoadedItemValues;
    QString gstrCurrentItemText;
    ReceiptSnapshot RecSnapshot;
    DispositionSnapshot DispSnapshot;
    bool gblnRecChanged = false;
    bool gblnDispChanged = false;
    // The main window's place at its last unload in this run: a window built again in the
    // same run (after a restore, a compaction, an import) comes back there.
    std::optional<WindowPlace> mainWindowPlace;

    // Persons (by key) whose Null-to-"" store the database refused in this run; the person
    // lookups do not try them again.
    QSet<qint64> refusedNullReplacements;
};

// The one shared run-time state of the program.
RunState& runState();

}
