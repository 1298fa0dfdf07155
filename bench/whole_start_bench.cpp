// The whole start on the full collection, from the command line's folder to the main window
// shown and waiting for the user (the database check, the splash's OK, the window's set-up),
// beside the sqlite3 command doing the same work on the same folder in one run: the check's
// copies, its integrity check and compaction, and the set-up's queries with the first item's.
#include "main_window_collection.h"
#include "main_window_queries.h"
#include "run_benchmarks.h"

#include "app/program.h"
#include "app_version.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

using namespace tessarine;
using Clock = std::chrono::steady_clock;

// A program folder at full size, made once, and the folder each start runs on, laid out anew
// from it before every start.
class StartFolders : public bench::SharedFixture<StartFolders> {
    friend SharedFixture;

public:
    QString master() const { return m_dir.filePath(QStringLiteral("master")); }
    QString run() const { return m_dir.filePath(QStringLiteral("run")); }
    // The key of the item the main window shows first.
    qint64 firstItemKey() const { return m_firstItemKey; }

    void layOutRun() const
    {
        QDir(run()).removeRecursively();
        QDir().mkpath(run());
        for (const QString& name : QDir(master()).entryList(QDir::Files))
            QFile::copy(QDir(master()).filePath(name), QDir(run()).filePath(name));
    }

private:
    StartFolders()
    {
        bench::layOutCollectionFolder(master(), QString::fromUtf8(kProgramFolderAssets));
        db::Connection main =
            db::Connection::open(QDir(master()).filePath(QStringLiteral("tarvex.mdb")));
        db::Statement first = main.prepare(
            QStringLiteral("Select SeqKey from Firearm Order By Manufacturer, SeqKey Limit 1"));
        first.step();
        m_firstItemKey = first.column(0).toInt64();
    }

    QTemporaryDir m_dir;
    qint64 m_firstItemKey = 0;
};

// Acknowledges the splash as soon as its OK shows, as the collector does, and notes when the
// program's own event loop first runs with the main window shown; then closes that window,
// which ends the run.
class StartDriver : public QObject {
public:
    StartDriver() { qApp->installEventFilter(this); }
    ~StartDriver() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> mainWindowReady() const { return m_ready; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!m_okClicked && widget->objectName() == u"cmdOK"
            && widget->window()->objectName() == u"frmSplash") {
            m_okClicked = true;
            QTimer::singleShot(0, widget,
                               [widget] { static_cast<QAbstractButton*>(widget)->click(); });
        } else if (!m_closing && widget->isWindow() && widget->objectName() == u"frmCollection") {
            m_closing = true;
            closeOnceIdle(widget);
        }
        return false;
    }

private:
    // The start shows the window and still works on before the program's event loop runs;
    // only that loop, not an event pass of the start, marks the start done.
    void closeOnceIdle(QWidget* window)
    {
        QTimer::singleShot(0, window, [this, window] {
            if (QThread::currentThread()->loopLevel() == 0) {
                closeOnceIdle(window);
                return;
            }
            m_ready = Clock::now();
            window->close();
        });
    }

    bool m_okClicked = false;
    bool m_closing = false;
    std::optional<Clock::time_point> m_ready;
};

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_WholeStart(benchmark::State& state)
{
    const StartFolders& folders = StartFolders::instance();
    const ui::MessageRecorder messages;
    for (auto _ : state) {
        folders.layOutRun();
        const StartDriver driver;
        const Clock::time_point begin = Clock::now();
        const int exitCode =
            runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folders.run()});
        QApplication::setQuitOnLastWindowClosed(false);
        if (exitCode != 0 || !driver.mainWindowReady() || !messages.texts().isEmpty()) {
            state.SkipWithError(("the start did not reach the main window: "
                                 + messages.texts().join(u'\n').toStdString())
                                    .c_str());
            break;
        }
        state.SetIterationTime(secondsBetween(begin, *driver.mainWindowReady()));
    }
    state.counters["max_resident_MB"] = double(bench::maxResidentKb()) / 1024;
}

// The set-up's queries, the first item's selection with its key in place, as sqlite3 reads
// them from its standard input.
QByteArray setUpScript(qint64 itemKey)
{
    QString script;
    for (const QString& sql : bench::SetUpQueries)
        script += sql + QStringLiteral(";\n");
    for (const QString& sql : bench::SelectionQueries)
        script += QString(sql).replace(QStringLiteral("?1"), QString::number(itemKey))
            + QStringLiteral(";\n");
    return script.toUtf8();
}

void BM_Sqlite3ToolStart(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        state.SkipWithError("the sqlite3 command-line tool is not installed");
        return;
    }
    const StartFolders& folders = StartFolders::instance();
    const QString checkAndQueries = QStringLiteral(R"(cp tarvex.mdb tarvexPreRCBackup.mdb &&
sqlite3 tarvex.mdb "PRAGMA integrity_check" "VACUUM INTO 'tarvexCompress.mdb'" > /dev/null &&
mv tarvexCompress.mdb tarvex.mdb &&
rm tarvexPreRCBackup.mdb &&
cp tarvex.mdb tarvexGoodBackup.new && mv tarvexGoodBackup.new tarvexGoodBackup.mdb &&
sqlite3 tarvex.mdb > /dev/null)");
    const QByteArray queries = setUpScript(folders.firstItemKey());
    for (auto _ : state) {
        folders.layOutRun();
        QProcess shell;
        shell.setWorkingDirectory(folders.run());
        const Clock::time_point begin = Clock::now();
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), checkAndQueries});
        shell.write(queries);
        shell.closeWriteChannel();
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
            state.SkipWithError(shell.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(secondsBetween(begin, Clock::now()));
    }
}

BENCHMARK(BM_WholeStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Sqlite3ToolStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}

int main(int argc, char** argv)
{
    return tessarine::bench::runBenchmarksIn<QApplication, StartFolders>(argc, argv);
}
