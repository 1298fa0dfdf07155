#pragma once

#include "data/databases.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/files/program_folder.h"
#include "platform/report/rows.h"
#include "platform/text/regional.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "reports/report_query.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tessarine::reports::testing {

// Four items with receipts, a disposition, two persons and pictures:
//   1 Colt Python P100, C&R, bought 5/10/2019 14:30 from Smith, pictures 5 and 3;
//   2 Winchester 1894 W200, not C&R, bought 1/2/2018, sold 2/2/2022 to O'Brien;
//   3 O'Brien OB1, C&R unknown, no receipt;
//   4 DWM P08 imported by Stoeger, serial L-4 "x", C&R, bought 7/4/2021 from O'Brien.
inline QString fixtureRows()
{
    return QStringLiteral(
        "INSERT INTO Person (SeqKey, lastName, firstName, BusName, Street1, City, State, Zip, "
        "LicenseNo) "
        "VALUES (1, 'Smith', 'John', NULL, '1 Main St', 'Springfield', 'IL', '62701', '1-23-456');"
        "INSERT INTO Person (SeqKey, lastName, firstName, Street1, City, State, Zip, "
        "nonLicenseDOB, "
        "nonlicenseID, AlienResidenceDoc) VALUES (2, 'O''Brien', 'Pat', '9 Elm Rd', 'Dayton', "
        "'OH', "
        "'45402', '1970-01-05 00:00:00', 'DL 99', 'none');"
        "INSERT INTO Firearm (SeqKey, Manufacturer, Importer, Model, SerialNo, Type, CalOrGauge, "
        "ConditionCode, CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy) VALUES "
        "(1, 'Colt', NULL, 'Python', 'P100', 'Revolver', '.357', 'Excellent', 'Fine', 'Blued', 1, "
        "1500.5, '2020-03-01 00:00:00', 'Ann'),"
        "(2, 'Winchester', NULL, '1894', 'W200', 'Rifle', '30-30', 'Good', NULL, NULL, 0, 800, "
        "NULL, NULL),"
        "(3, 'O''Brien', NULL, NULL, 'OB1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        "(4, 'DWM', 'Stoeger', 'P08', 'L-4 \"x\"', 'Pistol', '9mm', 'Fair', NULL, 'Navy', 1, 2000, "
        "NULL, "
        "NULL);"
        "INSERT INTO Receipt (ItemSeqKey, PersonSeqKey, \"Date\", purchPrice) VALUES "
        "(1, 1, '2019-05-10 14:30:00', 1000), (2, 1, '2018-01-02 00:00:00', 500), "
        "(4, 2, '2021-07-04 09:00:00', 1200);"
        "INSERT INTO Disposition (ItemSeqKey, PersonSeqKey, \"Date\", salePrice) VALUES "
        "(2, 2, '2022-02-02 00:00:00', 900);"
        "INSERT INTO Picture (seqKey, ItemSeqKey, ItemPicture) VALUES "
        "(5, 1, '/no/such/b.jpg'), (3, 1, '/no/such/a.jpg');");
}

// The fixture's rows in a laid-out program folder with both databases open and en_US forms.
class ReportsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        text::Regional::setLocaleForTesting(QStringLiteral("en_US"));
        files::ProgramFolder::set(m_dir.path());
        ASSERT_TRUE(data::prepareProgramFolder(m_dir.path(), {}));
        m_session.openDatabases();
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        run(fixtureRows());
    }

    void TearDown() override
    {
        ui::step([this] { m_session.closeDatabases(); });
        files::ProgramFolder::set({});
        text::Regional::setLocaleForTesting(QString());
    }

    db::Connection& main() { return m_session.main(); }
    // The rows of the query, copied as a report copies them.
    report::Rows rowsOf(const ReportQuery& query)
    {
        db::Recordset recordset;
        recordset.open(main(), query.sql, query.params, true);
        return report::Rows::copyOf(recordset);
    }
    void run(const QString& sql) { main().execute(sql); }

    // The texts of one column over every row, in the recordset's order.
    static QStringList column(db::Recordset& recordset, const QString& name)
    {
        QStringList values;
        for (int r = 0; r < recordset.recordCount(); ++r)
            values.append(recordset.valueAt(r, recordset.fieldIndex(name)).toString());
        return values;
    }

    static QStringList entries(const QComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list.append(box->itemText(i));
        return list;
    }

    ui::MessageRecorder m_messages;

private:
    QTemporaryDir m_dir;

protected:
    data::Session m_session;
};

}
