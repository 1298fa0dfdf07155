// The pictures and the List Edits grid at collection scale: 32,767 items with three pictures
// each and 32,767 persons, beside Qt's own decode and SQLite alone doing the same reads.
#include "run_benchmarks.h"

#include "data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_control.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/picture_file.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace tessarine;
using db::Value;

// The number of items and of persons inserted; the stepping benchmarks wrap their key back to 1
// after this value.
constexpr int CollectionSize = 32767;

// The folder with the database and one 6000 x 4000 camera picture, made once.
class Collection : public bench::SharedFixture<Collection> {
    // Lets SharedFixture::instance call the private constructor, so the shared instance is the
    // only one built.
    friend SharedFixture;

public:
    QString database() const { return m_dir.filePath(QStringLiteral("tarvex.mdb")); }
    QString photo() const { return m_dir.filePath(QStringLiteral("photo.jpg")); }

private:
    Collection()
    {
        // Each pixel's colour follows from its coordinates modulo 256, so neighbouring pixels
        // differ and the JPEG carries detail to decode.
        QImage photo(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        // Saved at quality 85; every Picture row below stores this one path, so all pictures share
        // the same file.
        photo.save(this->photo(), "JPG", 85);

        db::Connection c = db::Connection::create(database());
        data::createMainSchema(c);
        db::Transaction transaction(c);
        db::Statement item =
            c.prepare(QStringLiteral("INSERT INTO Firearm (Manufacturer) VALUES ('Colt')"));
        db::Statement person =
            c.prepare(QStringLiteral("INSERT INTO Person (SeqKey, lastName, firstName, Street1, "
                                     "City) VALUES (?, ?, 'Mary', '1 Main St', 'Boston')"));
        db::Statement picture =
            c.prepare(QStringLiteral("INSERT INTO Picture (ItemSeqKey, ItemPicture, DateCaptured) "
                                     "VALUES (?, ?, '2020-01-01 00:00:00')"));
        // Per key: one Firearm row, a Person whose SeqKey is the key, and three Picture rows with
        // that ItemSeqKey, all inside the one transaction; each statement is reset after its step
        // before it runs again.
        for (int key = 1; key <= CollectionSize; ++key) {
            item.step();
            item.reset();
            person.bind(1, Value(key));
            person.bind(2, Value(QStringLiteral("Person %1").arg(key)));
            person.step();
            person.reset();
            for (int n = 0; n < 3; ++n) {
                picture.bind(1, Value(key));
                picture.bind(2, Value(this->photo()));
                picture.step();
                picture.reset();
            }
        }
        transaction.commit();
    }

    // Declared before m_dir because members are initialised in declaration order and m_dir is
    // built from this directory's path; the directory and its files go when the fixture is
    // destroyed.
    QTemporaryDir m_tmp;
    QDir m_dir{m_tmp.path()};
};

void BM_QtDecodePhoto(benchmark::State& state)
{
    const QString path = Collection::instance().photo();
    for (auto _ : state) {
        // A fresh reader on each pass, so every pass opens and decodes the file from the start, as
        // the baseline for loadPictureFile.
        QImageReader reader(path);
        benchmark::DoNotOptimize(reader.read());
    }
}

void BM_LoadPictureFilePhoto(benchmark::State& state)
{
    const QString path = Collection::instance().photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::loadPictureFile(path));
}

// The visible part of a box showing the photo zoomed to 200 %, painted as a repaint does.
void BM_PaintPhotoAt200Percent(benchmark::State& state)
{
    const QImage photo = ui::loadPictureFile(Collection::instance().photo());
    ui::PictureBox box;
    // Twice the photo's 6000 x 4000 in each direction, which is the 200 % zoom.
    box.resize(12000, 8000);
    box.paintPicture(photo, QSizeF(12000, 8000));
    QImage screen(683, 386, QImage::Format_ARGB32_Premultiplied);
    const long before = bench::maxResidentKb();
    int offset = 0;
    for (auto _ : state) {
        // Offsets run 1000, 2000 … 10000, 0 and repeat, with y at half of x; at 10000 the rect
        // ends at 10683 x 5386, inside the 12000 x 8000 box.
        offset = (offset + 1000) % 11000;
        const QRect shown(offset, offset / 2, screen.width(), screen.height());
        box.render(&screen, QPoint(), QRegion(shown));
    }
    // ru_maxrss is a peak, so the difference shows how far painting raised the process's peak; the
    // screen image, 683 x 386 x 4 bytes, is about 1030 KB.
    state.counters["peak_growth_KB"] = double(bench::maxResidentKb() - before);
    state.counters["screen_KB"] = double(screen.sizeInBytes()) / 1024;
}

// Switching items: the data control pointed at the next item's three pictures, and a step
// to its next picture; no picture is decoded.
void BM_SwitchItemAndStep(benchmark::State& state)
{
    ui::DataControl control;
    control.setConnectString(Collection::instance().database());
    int key = 0;
    for (auto _ : state) {
        // Cycles from 1 to 32767: 0 gives 1, and 32767 % 32767 + 1 wraps back to 1.
        key = key % CollectionSize + 1;
        control.setRecordSource(
            QStringLiteral("Select * from Picture Where ItemSeqKey = ? Order By seqKey"),
            {Value(key)});
        // Each pass sets the source with the new key, refreshes and steps once: the work of
        // switching to an item and to its next picture.
        control.refresh();
        control.moveNext();
    }
}

void BM_SqliteOnlyItemPictures(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Collection::instance().database().toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    int key = 0;
    for (auto _ : state) {
        key = key % CollectionSize + 1;
        sqlite3_stmt* stmt = nullptr;
        // Preparing and finalizing on every pass puts statement set-up inside the timing along
        // with the rows read.
        sqlite3_prepare_v2(db, "Select * from Picture Where ItemSeqKey = ? Order By seqKey", -1,
                           &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, key);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

// Opening the Person list in the grid: bound, re-read and the shown rows painted.
void BM_PersonListInGrid(benchmark::State& state)
{
    db::Connection c = db::Connection::open(Collection::instance().database());
    db::Recordset persons;
    persons.open(
        c, QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey"));
    ui::DataGrid grid;
    grid.resize(760, 420);
    grid.show();
    for (auto _ : state) {
        // Unbinding first makes the next bind a full binding of the recordset on every pass.
        grid.bind(nullptr);
        grid.bind(&persons);
        grid.setColumnVisible(0, false);
        persons.requery();
        // grab renders the visible grid into a pixmap, which makes the shown rows paint.
        benchmark::DoNotOptimize(grid.grab());
    }
    // Read after the loop, it gives how many persons the grid model holds.
    state.counters["rows"] = grid.model().rowCount();
}

void BM_SqliteOnlyPersonList(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(Collection::instance().database().toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "Select * from Person Order By lastName, firstName, BusName, SeqKey",
                           -1, &stmt, nullptr);
        // Every column of every row is read as text, from the same ordered query the grid shows.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

BENCHMARK(BM_QtDecodePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPictureFilePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPhotoAt200Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchItemAndStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyItemPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonListInGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOnlyPersonList)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // Collection is released after the benchmarks and before the QApplication goes.
    return tessarine::bench::runBenchmarksIn<QApplication, Collection>(argc, argv);
}
