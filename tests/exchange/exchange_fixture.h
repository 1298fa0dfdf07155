/*
 * Gives each exchange test a temporary folder with its own main database, built by
 * createMainSchema, and pins the en_US regional forms for the length of the test. Tests reach that
 * database through main(), read any query back as text lines with rows(), open a data set's shared
 * recordset with sharedRecordset(), and look up a data set with set(). TimeZoneScope sets the
 * process's TZ for one scope and restores the old value when it ends.
 */
#pragma once

#include "data/schema.h"
#include "exchange/data_sets.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/text/regional.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace tessarine::exchange::testing {

// A main database of its own in a temporary folder, with the en_US regional forms.
class ExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here, before the locale
        // changes or a database is created.
        ASSERT_TRUE(m_dir.isValid());
        text::Regional::setLocaleForTesting(QStringLiteral("en_US"));
        m_main = newDatabase(QStringLiteral("main.mdb"));
    }
    void TearDown() override { text::Regional::setLocaleForTesting({}); }

    QString databasePath(const QString& name) const { return m_dir.filePath(name); }
    db::Connection newDatabase(const QString& name) const
    {
        // create makes the file at the given path in the temporary folder, and createMainSchema
        // then lays out the full main schema in it.
        db::Connection connection = db::Connection::create(databasePath(name));
        data::createMainSchema(connection);
        return connection;
    }

    db::Connection& main() { return m_main; }

    // Every row of a query, its values joined by "|", Null as "<null>".
    static QStringList rows(db::Connection& connection, const QString& sql)
    {
        // A row (1, NULL, 'Ann') comes out as "1|<null>|Ann".
        db::Statement query = connection.prepare(sql);
        QStringList result;
        while (query.step()) {
            QStringList values;
            for (int column = 0; column < query.columnCount(); ++column) {
                const db::Value value = query.column(column);
                values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            result << values.join(u'|');
        }
        return result;
    }

    // The shared recordset of a set, opened as the main window's set-up opens it.
    static std::unique_ptr<db::Recordset> sharedRecordset(db::Connection& connection,
                                                          const QString& setName)
    {
        // Built once and keyed by set name. Person and BoundBookPerson use the same query, and
        // Model and NRA Condition select only two columns.
        static const QHash<QString, QString> queries = {
            {QStringLiteral("Person"),
             QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey")},
            {QStringLiteral("BoundBookPerson"),
             QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey")},
            {QStringLiteral("Firearms"),
             QStringLiteral("Select * from Firearm Order By Manufacturer, SeqKey")},
            {QStringLiteral("Appraiser"),
             QStringLiteral("Select * from Appraiser Order By appraiser")},
            {QStringLiteral("Caliber Or Gauge"),
             QStringLiteral("Select * from CalOrGauge Order By CalOrGauge")},
            {QStringLiteral("City"), QStringLiteral("Select * from City Order By City")},
            {QStringLiteral("Disposition ID"),
             QStringLiteral("Select * from DispID Order By DispID")},
            {QStringLiteral("Importer"), QStringLiteral("Select * from Importer Order By IMPCode")},
            {QStringLiteral("Manufacturer"),
             QStringLiteral("Select * from Manufacturer Order By MFGCode")},
            {QStringLiteral("Model"),
             QStringLiteral("Select Model, Description from Model Order By Model")},
            {QStringLiteral("NRA Condition"),
             QStringLiteral(
                 "Select ConditionCode, Description from NRAConditions Order By seqKey")},
            {QStringLiteral("State"), QStringLiteral("Select * from State Order By State")},
            {QStringLiteral("Type"), QStringLiteral("Select * from Type Order By Type")},
            {QStringLiteral("Zip"), QStringLiteral("Select * from Zip Order By Zip")},
        };
        // The caller owns the recordset, and it stays tied to the given connection.
        auto recordset = std::make_unique<db::Recordset>();
        recordset->open(connection, queries.value(setName));
        return recordset;
    }

    static const DataSet& set(const QString& name)
    {
        // A name that findDataSet does not know is recorded as a test failure that carries the
        // name.
        const DataSet* found = findDataSet(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }

private:
    QTemporaryDir m_dir;
    db::Connection m_main;
};

// The time zone of the process for one test; Qt's local time follows the C library's.
class TimeZoneScope {
public:
    // The old value and whether TZ was set at all are kept apart, because an empty TZ and a
    // missing TZ are not the same.
    explicit TimeZoneScope(const char* zone)
        : m_old(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library read TZ again, and Qt's local time follows it.
        tzset();
    }
    ~TimeZoneScope()
    {
        // The old state comes back exactly: the saved value is put back, or TZ is removed if it
        // was missing before. tzset then rereads it.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

}
