// Recordset speed and memory at collection scale: 32,767 items and persons with their
// receipts, dispositions and three pictures per item.
#include "run_benchmarks.h"

#include "data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace tessarine;
using db::Value;

constexpr int CollectionSize = 32767;

const QString FirearmQuery = QStringLiteral("Select * From Firearm Order by Manufacturer");
const QString PersonQuery = QStringLiteral("Select * From Person Order By lastName, firstName, BusName");

QString pick(const QStringList& list, int i)
{
    return list[i % list.size()];
}

void fill(db::Connection& c)
{
    const QStringList makers = {
        QStringLiteral("Colt"), QStringLiteral("Smith & Wesson"), QStringLiteral("Winchester"),
        QStringLiteral("Remington"), QStringLiteral("Mauser"), QStringLiteral("Luger"),
        QStringLiteral("Springfield Armory"), QStringLiteral("Walther"), QStringLiteral("Browning")};
    const QStringList types = {QStringLiteral("Pistol"), QStringLiteral("Rifle"), QStringLiteral("Shotgun"),
                               QStringLiteral("Revolver")};
    const QStringList calibers = {QStringLiteral(".45 ACP"), QStringLiteral("9mm Luger"),
                                  QStringLiteral(".30-06 Springfield"), QStringLiteral("12 Gauge")};
    const QStringList last = {QStringLiteral("Anderson"), QStringLiteral("Baker"), QStringLiteral("Carter"),
                              QStringLiteral("Dawson"), QStringLiteral("Ellis"), QStringLiteral("Fischer"),
                              QStringLiteral("Garcia")};
    const QStringList first = {QStringLiteral("James"), QStringLiteral("Mary"), QStringLiteral("Robert"),
                               QStringLiteral("Linda"), QStringLiteral("Michael")};
    const QDateTime day(QDate(1998, 3, 14), QTime(10, 30, 0));

    db::Transaction transaction(c);
    db::Statement item = c.prepare(QStringLiteral(
        "INSERT INTO Firearm (Manufacturer, Importer, \"Model\", SerialNo, \"Type\", CalOrGauge, ConditionCode, "
        "CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement person = c.prepare(QStringLiteral(
        "INSERT INTO Person VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement receipt = c.prepare(QStringLiteral("INSERT INTO Receipt VALUES (?, ?, ?, ?)"));
    db::Statement disposition = c.prepare(QStringLiteral("INSERT INTO Disposition VALUES (?, ?, ?, ?)"));
    db::Statement picture = c.prepare(
        QStringLiteral("INSERT INTO Picture (ItemSeqKey, ItemPicture, DateCaptured) VALUES (?, ?, ?)"));
    for (int i = 1; i <= CollectionSize; ++i) {
        const QDateTime when = day.addDays(i % 5000);
        item.bindAll({Value(pick(makers, i)), Value(QStringLiteral("Century Arms")),
                      Value(u"Model " + QString::number(1900 + i % 100)), Value(u"SN" + QString::number(100000 + i)),
                      Value(pick(types, i)), Value(pick(calibers, i)), Value(QStringLiteral("Excellent")),
                      Value(QStringLiteral("Light holster wear, bore bright")),
                      Value(QStringLiteral("Bought at the spring show; original box and papers")), Value(i % 2 == 0),
                      Value(250.0 + i % 1000), Value(when), Value(QStringLiteral("J. Appraiser"))});
        item.step();
        item.reset();
        person.bindAll({Value(i), Value(pick(last, i) + QString::number(i % 997)), Value(pick(first, i)),
                        Value(QStringLiteral("Q")), Value(i % 3 == 0 ? u"Gun Shop " + QString::number(i) : QString()),
                        Value(QString::number(i) + u" Main Street"), Value(QString()), Value(QStringLiteral("Springfield")),
                        Value(QStringLiteral("IL")), Value(QStringLiteral("62701")), Value(QStringLiteral("USA")),
                        Value(u"1-23-456-78-9A-" + QString::number(10000 + i)), Value(QStringLiteral("Driver's License")),
                        Value(QDateTime(QDate(1960, 1, 1).addDays(i % 9000), QTime(0, 0))), Value(),
                        Value(i % 2 == 1), Value(false)});
        person.step();
        person.reset();
        receipt.bindAll({Value(i), Value(i), Value(when), Value(200.0 + i % 500)});
        receipt.step();
        receipt.reset();
        if (i % 4 == 0) {
            disposition.bindAll({Value(i), Value(CollectionSize + 1 - i), Value(when.addDays(400)), Value(300.0)});
            disposition.step();
            disposition.reset();
        }
        for (int p = 1; p <= 3; ++p) {
            picture.bindAll({Value(i), Value(u"/home/collector/Pictures/item" + QString::number(i) + u'_'
                                             + QString::number(p) + u".jpg"),
                             Value(when)});
            picture.step();
            picture.reset();
        }
    }
    transaction.commit();
}

// One generated collection shared by every benchmark of the run.
class Collection {
public:
    static Collection& instance()
    {
        static Collection collection;
        return collection;
    }
    db::Connection& connection() { return m_connection; }

private:
    Collection()
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("tarvex.mdb"));
        m_connection = db::Connection::create(path);
        data::createMainSchema(m_connection);
        fill(m_connection);
        // The start-up compacts the main database, so its tables lie in order on disk.
        m_connection.execute(QStringLiteral("VACUUM"));
    }

    QTemporaryDir m_dir;
    db::Connection m_connection;
};

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void open(benchmark::State& state, const QString& sql)
{
    db::Connection& c = Collection::instance().connection();
    for (auto _ : state) {
        auto rs = std::make_unique<db::Recordset>();
        rs->open(c, sql);
        benchmark::DoNotOptimize(rs->recordCount());
        state.PauseTiming();
        rs.reset();
        state.ResumeTiming();
    }
    // The heap a copy takes, measured outside the timed runs.
    const size_t before = heapInUse();
    db::Recordset rs;
    rs.open(c, sql);
    state.counters["rows"] = rs.recordCount();
    state.counters["bytes_per_row"] = double(heapInUse() - before) / rs.recordCount();
}

// SQLite's own share of an open: the same query stepped through, every column touched.
void sqliteOnly(benchmark::State& state, const QString& sql)
{
    db::Connection& c = Collection::instance().connection();
    for (auto _ : state) {
        db::Statement statement = c.prepare(sql);
        sqlite3_stmt* stmt = statement.handle();
        const int columns = statement.columnCount();
        qint64 bytes = 0;
        while (statement.step()) {
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                    bytes += sqlite3_column_bytes(stmt, i);
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void requery(benchmark::State& state, const QString& sql)
{
    db::Recordset rs;
    rs.open(Collection::instance().connection(), sql);
    for (auto _ : state)
        rs.requery();
}

void walk(benchmark::State& state, const QString& sql)
{
    db::Recordset rs;
    rs.open(Collection::instance().connection(), sql);
    const int fields = rs.fieldCount();
    for (auto _ : state) {
        qint64 seen = 0;
        rs.moveFirst();
        while (!rs.eof()) {
            for (int f = 0; f < fields; ++f)
                seen += rs.field(f).isNull() ? 0 : 1;
            rs.moveNext();
        }
        benchmark::DoNotOptimize(seen);
    }
    state.counters["fields_per_row"] = fields;
}

void BM_OpenFirearm(benchmark::State& state) { open(state, FirearmQuery); }
void BM_OpenPerson(benchmark::State& state) { open(state, PersonQuery); }
void BM_SqliteOnlyFirearm(benchmark::State& state) { sqliteOnly(state, FirearmQuery); }
void BM_SqliteOnlyPerson(benchmark::State& state) { sqliteOnly(state, PersonQuery); }
void BM_RequeryFirearm(benchmark::State& state) { requery(state, FirearmQuery); }
void BM_RequeryPerson(benchmark::State& state) { requery(state, PersonQuery); }
void BM_WalkFirearm(benchmark::State& state) { walk(state, FirearmQuery); }
void BM_WalkPerson(benchmark::State& state) { walk(state, PersonQuery); }

BENCHMARK(BM_OpenFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequeryFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequeryPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkFirearm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkPerson)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return tessarine::bench::runBenchmarks(argc, argv);
}
