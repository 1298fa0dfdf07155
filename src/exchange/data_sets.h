#pragma once

#include "data/collection_data.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessarine::exchange {

// How a column's value is written to and read from a text file.
enum class ValueKind { Text, Amount, Date, Flag };

struct LayoutColumn {
    QString heading;
    QString field;  // the column of the table (or of the query) the value comes from
    ValueKind kind = ValueKind::Text;
};

enum class SetShape {
    SingleColumnList,  // a pick list of one column: the line is the entry
    TwoColumnList,  // a pick list of code and Description
    Persons,
    Items,
    BoundBookItems,  // items with their receipt and disposition dates
};

// One of the fifteen data sets of the export and import: the exact name that chooses it,
// the table its rows go to, the main window's copy an export reads (none for the bound-book
// items, which have a query of their own) and its columns in file order.
struct DataSet {
    QString name;
    SetShape shape = SetShape::SingleColumnList;
    QString table;
    data::RecordsetPtr data::CollectionData::*recordset = nullptr;
    std::vector<LayoutColumn> columns;

    // Whether a line is cut into fields at the separator.
    bool splits() const { return shape != SetShape::SingleColumnList; }
    QStringList headings() const;
};

// The fifteen sets in the order the data-set list offers them.
const std::vector<DataSet>& dataSets();
// The set of exactly this name (letter case counts), null for any other text.
const DataSet* findDataSet(const QString& name);

// The query of the bound-book item export; its seventh and eighth columns, both named
// "Date", are read by position, and its ninth, the item's key, is not written: it names
// the item whose text holds the separator.
QString boundBookFirearmQuery();
constexpr int boundBookFirearmKeyColumn = 8;

}
