/*
 * Builds the fixed table of the export and import data sets once, on first use, and looks a set up
 * by its exact name. Each set has a name, a shape, a target table, the CollectionData member an
 * export reads, and its columns in file order. Small helpers build the repeated layouts:
 * one-column pick lists, code-and-Description lists, person columns and item columns. The SQL for
 * the bound-book export, which joins items with their receipt and disposition dates, is kept here
 * too.
 */
#include "exchange/data_sets.h"

using namespace Qt::StringLiterals;

namespace tessarine::exchange {

namespace {

using data::CollectionData;

// The set's single column uses the set's name as its heading. For example, City reads field City
// under the heading City.
DataSet singleColumn(const QString& name, const QString& table, const QString& field,
                     data::RecordsetPtr CollectionData::*recordset)
{
    return {name, SetShape::SingleColumnList, table, recordset, {{name, field, ValueKind::Text}}};
}

// The first column has the label as its heading and the code as its field; the second is
// Description in both. For example, Importer has the heading Importer and the field IMPCode in
// table Importer.
DataSet twoColumns(const QString& name, const QString& label, const QString& table,
                   const QString& code, data::RecordsetPtr CollectionData::*recordset)
{
    return {
        name,
        SetShape::TwoColumnList,
        table,
        recordset,
        {{label, code, ValueKind::Text}, {u"Description"_s, u"Description"_s, ValueKind::Text}}};
}

// There are fourteen columns shared by both person sets. withKnown adds the Known flag as a
// fifteenth column, which Person uses and BoundBookPerson does not.
std::vector<LayoutColumn> personColumns(bool withKnown)
{
    std::vector<LayoutColumn> columns = {
        {u"Last Name"_s, u"lastName"_s, ValueKind::Text},
        {u"First Name"_s, u"firstName"_s, ValueKind::Text},
        {u"Middle Initial"_s, u"MI"_s, ValueKind::Text},
        {u"Business Name"_s, u"BusName"_s, ValueKind::Text},
        {u"Street1"_s, u"Street1"_s, ValueKind::Text},
        {u"Street2"_s, u"Street2"_s, ValueKind::Text},
        {u"City"_s, u"City"_s, ValueKind::Text},
        {u"State"_s, u"State"_s, ValueKind::Text},
        {u"Zip"_s, u"Zip"_s, ValueKind::Text},
        {u"Country"_s, u"Country"_s, ValueKind::Text},
        {u"License Number"_s, u"LicenseNo"_s, ValueKind::Text},
        {u"Non Licensee ID"_s, u"nonlicenseID"_s, ValueKind::Text},
        {u"Non Licensee DOB"_s, u"nonLicenseDOB"_s, ValueKind::Date},
        {u"Alien Residency Documentation"_s, u"AlienResidenceDoc"_s, ValueKind::Text},
    };
    // The flag goes last, so the files that have it keep the other columns in the same positions.
    if (withKnown)
        columns.push_back({u"Known to you?"_s, u"Known"_s, ValueKind::Flag});
    return columns;
}

// These six naming columns start both the Firearms layout and the bound-book item layout.
std::vector<LayoutColumn> itemNameColumns()
{
    return {
        {u"Manufacturer"_s, u"Manufacturer"_s, ValueKind::Text},
        {u"Importer"_s, u"Importer"_s, ValueKind::Text},
        {u"Model"_s, u"Model"_s, ValueKind::Text},
        {u"Serial Number"_s, u"SerialNo"_s, ValueKind::Text},
        {u"Type"_s, u"Type"_s, ValueKind::Text},
        {u"Cal Or Gauge"_s, u"CalOrGauge"_s, ValueKind::Text},
    };
}

std::vector<LayoutColumn> itemColumns()
{
    // Firearms has the six naming columns followed by seven more, thirteen in all.
    std::vector<LayoutColumn> columns = itemNameColumns();
    columns.insert(columns.end(),
                   {
                       {u"Condition Code"_s, u"ConditionCode"_s, ValueKind::Text},
                       {u"Cond Comments"_s, u"CondComments"_s, ValueKind::Text},
                       {u"Comments"_s, u"Comments"_s, ValueKind::Text},
                       {u"Current Value"_s, u"curValue"_s, ValueKind::Amount},
                       {u"Date of Current Value"_s, u"dateCurValue"_s, ValueKind::Date},
                       {u"CandR Flag"_s, u"CandR"_s, ValueKind::Flag},
                       {u"Appraised By"_s, u"appraisedBy"_s, ValueKind::Text},
                   });
    return columns;
}

std::vector<LayoutColumn> boundBookItemColumns()
{
    // The two dates are table-qualified fields, eighth and ninth in the file. They stand for the
    // query's seventh and eighth columns, which both come back named Date.
    std::vector<LayoutColumn> columns = itemNameColumns();
    // The heading's spelling is the file format's.
    columns.insert(columns.end(),
                   {{u"Receipt Date"_s, u"Receipt.Date"_s, ValueKind::Date},
                    {u"Dispostion Date"_s, u"Disposition.Date"_s, ValueKind::Date}});
    return columns;
}

// The order here is the order of the data-set list; there are fifteen entries. BoundBookFirearm
// has a null recordset member because its export runs boundBookFirearmQuery instead. Both person
// sets read the same persons copy and differ only in the Known column.
std::vector<DataSet> makeDataSets()
{
    return {
        singleColumn(u"Appraiser"_s, u"Appraiser"_s, u"appraiser"_s, &CollectionData::appraisers),
        {u"BoundBookFirearm"_s, SetShape::BoundBookItems, u"Firearm"_s, nullptr,
         boundBookItemColumns()},
        {u"BoundBookPerson"_s, SetShape::Persons, u"Person"_s, &CollectionData::persons,
         personColumns(false)},
        twoColumns(u"Caliber Or Gauge"_s, u"Caliber Or Gauge"_s, u"CalOrGauge"_s, u"CalOrGauge"_s,
                   &CollectionData::calibres),
        singleColumn(u"City"_s, u"City"_s, u"City"_s, &CollectionData::cities),
        {u"Firearms"_s, SetShape::Items, u"Firearm"_s, &CollectionData::items, itemColumns()},
        singleColumn(u"Disposition ID"_s, u"DispID"_s, u"DispID"_s,
                     &CollectionData::dispositionIds),
        twoColumns(u"Importer"_s, u"Importer"_s, u"Importer"_s, u"IMPCode"_s,
                   &CollectionData::importers),
        twoColumns(u"Manufacturer"_s, u"Manufacturer"_s, u"Manufacturer"_s, u"MFGCode"_s,
                   &CollectionData::manufacturers),
        twoColumns(u"Model"_s, u"Model"_s, u"Model"_s, u"Model"_s, &CollectionData::models),
        twoColumns(u"NRA Condition"_s, u"Condition"_s, u"NRAConditions"_s, u"ConditionCode"_s,
                   &CollectionData::conditions),
        {u"Person"_s, SetShape::Persons, u"Person"_s, &CollectionData::persons,
         personColumns(true)},
        singleColumn(u"State"_s, u"State"_s, u"State"_s, &CollectionData::states),
        twoColumns(u"Type"_s, u"Type"_s, u"Type"_s, u"Type"_s, &CollectionData::types),
        singleColumn(u"Zip"_s, u"Zip"_s, u"Zip"_s, &CollectionData::zips),
    };
}

}

QStringList DataSet::headings() const
{
    // The headings come out in column order, which is the file order.
    QStringList result;
    for (const LayoutColumn& column : columns)
        result << column.heading;
    return result;
}

const std::vector<DataSet>& dataSets()
{
    // A function-local static is built once, on the first call, so the pointers that findDataSet
    // returns stay valid for the rest of the run.
    static const std::vector<DataSet> sets = makeDataSets();
    return sets;
}

const DataSet* findDataSet(const QString& name)
{
    // A linear, case-sensitive search. Typed text that matches no name, or differs only in case,
    // gives null.
    for (const DataSet& set : dataSets()) {
        if (set.name == name)
            return &set;
    }
    return nullptr;
}

QString boundBookFirearmQuery()
{
    // The LEFT OUTER JOINs keep items that have no disposition or no receipt, with a null date for
    // the missing side. An item with several receipts or dispositions gives one row per
    // combination. SeqKey comes last, at index 8.
    return u"SELECT Firearm.Manufacturer, Firearm.Importer, Firearm.Model, Firearm.SerialNo, "
           u"Firearm.Type, Firearm.CalOrGauge, Receipt.Date, Disposition.Date, Firearm.SeqKey "
           u"FROM (Firearm LEFT OUTER JOIN Disposition ON Firearm.seqKey = Disposition.ItemSeqKey) "
           u"LEFT OUTER JOIN Receipt ON Firearm.seqKey = Receipt.ItemSeqKey"_s;
}

}
