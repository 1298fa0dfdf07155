// The Receipt and Disposition tabs at collection scale: choosing a name, saving a person
// field and entering a new person on the main window over 32,767 items and 32,767 persons,
// both tabs listing the persons and the persons' lists filled afresh into a new model, beside
// SQLite alone doing the same reads and writes.
#include "collection_fill.h"
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/item_selector.h"
#include "data/collection_data.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/person_lists.h"
#include "data/session.h"
#include "platform/files/program_folder.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"
#include "transactions/disposition_page.h"
#include "transactions/person_lists.h"
#include "transactions/receipt_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace tessarine;
using bench::CollectionSize;

const QString PersonQuery =
    QStringLiteral("Select * from Person Order By lastName, firstName, BusName, SeqKey");
// Item 4 has a receipt and a disposition.
constexpr int ShownItem = 4;

// The main window over the generated collection, on the Receipt tab of item 4. The last key
// is left free, so a new person can still be given one: with it the table holds 32,767.
class Collection : public bench::SharedFixture<Collection> {
    friend SharedFixture;

public:
    // The window goes before the databases it reads.
    ~Collection()
    {
        m_window.reset();
        m_session.closeDatabases();
    }

    collection::CollectionWindow& window() { return *m_window; }
    data::Session& session() { return m_session; }
    transactions::ReceiptPage& receipt() { return m_window->receiptPage(); }
    transactions::DispositionPage& disposition() { return m_window->dispositionPage(); }
    db::Connection& connection() { return m_session.main(); }

private:
    Collection()
    {
        files::ProgramFolder::set(m_dir.path());
        if (!data::prepareProgramFolder(m_dir.path(), {}))
            throw std::runtime_error("the program folder could not be laid out");
        {
            db::Connection main =
                db::Connection::open(QDir(m_dir.path()).filePath(QStringLiteral("tarvex.mdb")));
            bench::fillCollection(main);
            main.execute(
                QStringLiteral("Delete from Person Where SeqKey = %1; VACUUM").arg(CollectionSize));
        }
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        m_session.openDatabases();
        m_window = std::make_unique<collection::CollectionWindow>(
            m_session, core::MainWindowHandle(m_session));
        m_window->show();
        m_window->activateWindow();
        QCoreApplication::processEvents();
        collection::ItemSelector& selector = m_window->itemSelector();
        const QString ending = QStringLiteral("(%1)").arg(ShownItem);
        selector.select(
            selector.findEntry([&](const QString& entry) { return entry.endsWith(ending); }));
        m_window->tabControl()->setCurrentIndex(2);
    }

    QTemporaryDir m_dir;
    data::Session m_session;
    ui::MessageRecorder m_messages;
    std::unique_ptr<collection::CollectionWindow> m_window;
};

// The name entry of the person with that key, as the Receipt tab lists it.
QString nameEntry(int key)
{
    db::Statement statement = Collection::instance().connection().prepare(
        QStringLiteral("Select lastName || ', ' || firstName from Person Where SeqKey = ?"));
    statement.bind(1, db::Value(key));
    statement.step();
    return statement.column(0).toString();
}

// Rows SQLite steps through for the person list, every column touched.
void stepAll(db::Statement& statement)
{
    qint64 seen = 0;
    while (statement.step())
        for (int column = 0; column < statement.columnCount(); ++column)
            seen += statement.column(column).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(seen);
}

void stepPersons(db::Connection& c)
{
    db::Statement persons = c.prepare(PersonQuery);
    stepAll(persons);
}

void readShownReceipt(db::Connection& c)
{
    db::Statement view =
        c.prepare(QStringLiteral("Select * from qryReceipts Where ItemSeqKey = ?"));
    view.bind(1, db::Value(ShownItem));
    stepAll(view);
}

// Picking one of two persons' names from ComboRecName, in turn: the lookup, the receipt
// linked to the person, the tab reloaded.
void BM_ChooseName(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    ui::ComboBox* combo = collection.receipt().nameCombo();
    const int entries[] = {combo->findText(nameEntry(100)), combo->findText(nameEntry(200))};
    int turn = 0;
    for (auto _ : state) {
        const int index = entries[turn++ % 2];
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    if (collection.receipt().nameCombo()->shownText() != combo->itemText(entries[(turn - 1) % 2]))
        state.SkipWithError("the name was not chosen");
}

void BM_SqliteChooseName(benchmark::State& state)
{
    db::Connection& c = Collection::instance().connection();
    const QString link = QStringLiteral("Update Receipt set PersonSeqKey = ? Where ItemSeqKey = ?");
    const db::Value shownPerson = [&] {
        db::Statement shown =
            c.prepare(QStringLiteral("Select PersonSeqKey from Receipt Where ItemSeqKey = ?"));
        shown.bind(1, db::Value(ShownItem));
        return shown.step() ? shown.column(0) : db::Value();
    }();
    int turn = 0;
    for (auto _ : state) {
        stepPersons(c);
        c.execute(link, {db::Value(turn++ % 2 == 0 ? 100 : 200), db::Value(ShownItem)});
        readShownReceipt(c);
    }
    // The window still shows its own choice: the saves measured next write that person.
    c.execute(link, {shownPerson, db::Value(ShownItem)});
}

// Leaving a person field the user changed: Street2, or a City new to the list, which is
// added and both tabs' city lists refilled.
void savePersonField(benchmark::State& state, bool city)
{
    Collection& collection = Collection::instance();
    transactions::ReceiptPage& page = collection.receipt();
    QWidget* field = city ? static_cast<QWidget*>(page.cityCombo()) : page.street2Box();
    int turn = 0;
    for (auto _ : state) {
        const QString value = QStringLiteral("Value %1").arg(++turn);
        field->setFocus(Qt::MouseFocusReason);
        if (city)
            page.cityCombo()->setShownText(value);
        else
            page.street2Box()->setText(value);
        page.removeButton()->setFocus(Qt::TabFocusReason);
    }
    // A leave that saved nothing would measure nothing.
    db::Statement stored = collection.connection().prepare(
        city ? QStringLiteral("Select City from qryReceipts Where ItemSeqKey = ?")
             : QStringLiteral("Select Street2 from qryReceipts Where ItemSeqKey = ?"));
    stored.bind(1, db::Value(ShownItem));
    if (!stored.step() || stored.column(0).toString() != QStringLiteral("Value %1").arg(turn))
        state.SkipWithError("the field was not saved");
}

void BM_SaveStreet2(benchmark::State& state)
{
    savePersonField(state, false);
}
void BM_SaveNewCity(benchmark::State& state)
{
    savePersonField(state, true);
}

void BM_SqliteSavePersonField(benchmark::State& state)
{
    db::Connection& c = Collection::instance().connection();
    int turn = 0;
    for (auto _ : state) {
        stepPersons(c);
        c.execute(QStringLiteral("Update Person set City = ? Where SeqKey = 100"),
                  {db::Value(QStringLiteral("City %1").arg(++turn))});
        readShownReceipt(c);
        c.execute(QStringLiteral("Insert into City (City) values (?)"),
                  {db::Value(QStringLiteral("City %1").arg(turn))});
        db::Statement cities = c.prepare(QStringLiteral("Select * from City Order by City"));
        stepAll(cities);
    }
}

// The New Person button of the Receipt tab with a name and street typed and OK pressed:
// the checks, the new row, both tabs' lists, the receipt linked to the new person. The tabs'
// lists were loaded from the person copy as it stands, as after choosing an item, or
// (listsCurrent false) from a copy read again since, as after persons changed elsewhere.
void newPerson(benchmark::State& state, bool listsCurrent)
{
    Collection& collection = Collection::instance();
    QPushButton* button = collection.receipt().newPersonButton();
    // Back to where a user starts: the person copy holds what the database holds.
    const auto holdStoredPersons = [&] {
        collection.window().collectionData().persons->requery();
        if (listsCurrent)
            transactions::listPersons(collection.receipt(), collection.disposition());
    };
    holdStoredPersons();
    int turn = 0;
    for (auto _ : state) {
        const QString last = QStringLiteral("Newman%1").arg(++turn);
        QTimer::singleShot(0, [last] {
            QWidget* dialog = QApplication::activeModalWidget();
            dialog->findChild<QLineEdit*>(QStringLiteral("txtLastName"))->setText(last);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtFirstName"))
                ->setText(QStringLiteral("Nora"));
            dialog->findChild<QLineEdit*>(QStringLiteral("txtStreet1"))
                ->setText(QStringLiteral("1 New St"));
            dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        button->click();
        state.PauseTiming();
        const bool linked = collection.receipt().nameCombo()->shownText() == last + u", Nora";
        collection.connection().execute(
            QStringLiteral("Delete from Person Where SeqKey = %1").arg(CollectionSize));
        holdStoredPersons();
        state.ResumeTiming();
        if (!linked) {
            state.SkipWithError("the new person was not linked");
            break;
        }
    }
}

void BM_NewPerson(benchmark::State& state)
{
    newPerson(state, true);
}
void BM_NewPersonAfterPersonsReadAgain(benchmark::State& state)
{
    newPerson(state, false);
}

void BM_SqliteNewPerson(benchmark::State& state)
{
    db::Connection& c = Collection::instance().connection();
    for (auto _ : state) {
        stepPersons(c);
        db::Statement largest = c.prepare(QStringLiteral("Select Max(seqKey) from Person"));
        largest.step();
        const qint64 key = largest.column(0).toInt64() + 1;
        c.execute(QStringLiteral("Insert into Person (SeqKey, lastName, firstName, Street1) "
                                 "values (?, 'Newman', 'Nora', '1 New St')"),
                  {db::Value(key)});
        stepPersons(c);
        c.execute(QStringLiteral("Update Receipt set PersonSeqKey = ? Where ItemSeqKey = ?"),
                  {db::Value(key), db::Value(ShownItem)});
        readShownReceipt(c);
        state.PauseTiming();
        c.execute(QStringLiteral("Delete from Person Where SeqKey = ?"), {db::Value(key)});
        state.ResumeTiming();
    }
}

// Both tabs listing the persons as they stand: the persons' lists refilled, each person
// taken again by its stamp, the tabs' tables built afresh (emptied first so that they take no
// person again) and each tab's person located.
void BM_PersonListsLoad(benchmark::State& state)
{
    Collection& collection = Collection::instance();
    for (auto _ : state) {
        state.PauseTiming();
        collection.receipt().personTable().clear();
        collection.disposition().personTable().clear();
        state.ResumeTiming();
        transactions::listPersons(collection.receipt(), collection.disposition());
    }
}

// The same lists filled into a new persons' model and its three lists, each list's order made.
void BM_PersonListModelRefill(benchmark::State& state)
{
    data::CollectionData& data = Collection::instance().window().collectionData();
    for (auto _ : state) {
        data::PersonLists lists(data);
        lists.persons.refill();
        benchmark::DoNotOptimize(lists.receiptNames.rowCount() + lists.dispositionNames.rowCount()
                                 + lists.businessNames.rowCount());
    }
}

void BM_SqlitePersonsQuery(benchmark::State& state)
{
    db::Connection& c = Collection::instance().connection();
    for (auto _ : state)
        stepPersons(c);
}

BENCHMARK(BM_ChooseName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteChooseName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStreet2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewCity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSavePersonField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPerson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPersonAfterPersonsReadAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteNewPerson)->Unit(benchmark::kMillisecond);
// The model's fill runs before the tabs' listing, whose tables, each string its own, leave
// the heap in many small pieces that slow what allocates after them.
BENCHMARK(BM_PersonListModelRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonListsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlitePersonsQuery)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    return tessarine::bench::runBenchmarksIn<QApplication, Collection>(argc, argv);
}
