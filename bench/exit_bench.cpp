// The exit on the full collection as a collector waits for it: from File > Exit to the
// program's process gone (the unload with its writes, the close-down, the main window's
// teardown, the lock let go, the process's own end), also after the bound book and the
// statistics report were previewed; beside SQLite alone doing the close-down's database work
// on the same folder in one run: the saved tab and the security flag written, both
// connections closed. The program runs in a child process of its own for each exit.
#include "main_window_collection.h"
#include "main_window_queries.h"
#include "run_benchmarks.h"

#include "app/program.h"
#include "app_version.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/application.h"
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

using namespace tessarine;
using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

constexpr char ExitChildOption[] = "--measured-exit";

// A program folder at full size, made once, and the folder each run works on, laid out anew
// from it before every run.
class ExitFolders : public bench::SharedFixture<ExitFolders> {
    friend SharedFixture;

public:
    QString run() const { return m_dir.filePath(QStringLiteral("run")); }

    void layOutRun() const { bench::layOutRunFolder(master(), run()); }

private:
    ExitFolders()
    {
        bench::layOutCollectionFolder(master(), QString::fromUtf8(kProgramFolderAssets));
    }
    QString master() const { return m_dir.filePath(QStringLiteral("master")); }

    QTemporaryDir m_dir;
};

// What a collector looks at before the exit: the statistics report from its tab and the whole
// bound book, both left open in their previews.
void previewReports(QWidget& mainWindow)
{
    mainWindow.findChild<QTabBar*>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    mainWindow.findChild<QAbstractButton*>(QStringLiteral("cmdPrintRpt"))->click();
    mainWindow.findChild<QAction*>(QStringLiteral("mnuCandRAll"))->trigger();
    QApplication::processEvents();
}

// In the child: acknowledges the splash as soon as its OK shows; once the program's own event
// loop runs with the main window shown, opens the reports when asked, notes the time and
// chooses File > Exit.
class ExitDriver : public QObject {
public:
    explicit ExitDriver(bool withReports)
        : m_withReports(withReports)
    {
        qApp->installEventFilter(this);
    }
    ~ExitDriver() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> exitChosen() const { return m_exitChosen; }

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
        } else if (!m_exiting && widget->isWindow() && widget->objectName() == u"frmCollection") {
            m_exiting = true;
            exitOnceIdle(widget);
        }
        return false;
    }

private:
    // The start shows the window and still works on before the program's event loop runs.
    void exitOnceIdle(QWidget* window)
    {
        QTimer::singleShot(0, window, [this, window] {
            if (QThread::currentThread()->loopLevel() == 0) {
                exitOnceIdle(window);
                return;
            }
            if (m_withReports)
                previewReports(*window);
            m_exitChosen = Clock::now();
            window->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        });
    }

    bool m_withReports;
    bool m_okClicked = false;
    bool m_exiting = false;
    std::optional<Clock::time_point> m_exitChosen;
};

// The child's side: the program's own main on the folder named after the option, its boxes
// answered and recorded; prints when Exit was chosen, on the clock both processes read. Empty
// when this process is no child.
std::optional<int> runAsExitChild(int& argc, char** argv)
{
    if (argc != 4 || qstrcmp(argv[1], ExitChildOption) != 0)
        return std::nullopt;
    prepareProcessEnvironment();
    ui::Application app(argc, argv);
    const ui::MessageRecorder messages;
    const ExitDriver driver(qstrcmp(argv[3], "reports") == 0);
    const int exitCode = runProgram(
        {QStringLiteral("tessarine"), QStringLiteral("--folder"), QString::fromLocal8Bit(argv[2])});
    QTextStream out(stdout);
    if (exitCode != 0 || !driver.exitChosen() || !messages.texts().isEmpty()) {
        out << "failed " << messages.texts().join(u" / ") << '\n';
        return 1;
    }
    out << "exit " << std::chrono::nanoseconds(driver.exitChosen()->time_since_epoch()).count()
        << '\n';
    return 0;
}

// Runs the program in a child process per iteration, each timed from Exit to its end.
void timeExits(benchmark::State& state, const char* before)
{
    const ExitFolders& folders = ExitFolders::instance();
    for (auto _ : state) {
        folders.layOutRun();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(
            QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(ExitChildOption), folders.run(), QString::fromLatin1(before)});
        const bool ended = child.waitForFinished(120000);
        const Clock::time_point end = Clock::now();
        const QStringList words = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u' ');
        if (!ended || child.exitCode() != 0 || words.size() != 2 || words[0] != u"exit") {
            child.kill();
            const QString error = u"the run did not reach its exit: "_s + words.join(u' ');
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        const Clock::time_point exitChosen(
            std::chrono::nanoseconds(words[1].trimmed().toLongLong()));
        state.SetIterationTime(std::chrono::duration<double>(end - exitChosen).count());
    }
}

void BM_Exit(benchmark::State& state)
{
    timeExits(state, "nothing");
}

void BM_ExitAfterReports(benchmark::State& state)
{
    timeExits(state, "reports");
}

void BM_SqliteCloseDown(benchmark::State& state)
{
    const ExitFolders& folders = ExitFolders::instance();
    for (auto _ : state) {
        state.PauseTiming();
        folders.layOutRun();
        std::optional<db::Connection> main =
            db::Connection::open(QDir(folders.run()).filePath(QStringLiteral("tarvex.mdb")));
        std::optional<db::Connection> security =
            db::Connection::open(QDir(folders.run()).filePath(QStringLiteral("security.mdb")));
        // The pages the run read are in SQLite's cache when it closes.
        for (const QString& sql : bench::SetUpQueries) {
            db::Statement query = main->prepare(sql);
            while (query.step()) { }
        }
        state.ResumeTiming();
        main->execute(QStringLiteral("UPDATE System SET defaultTab = 'Statistics'"));
        security->execute(QStringLiteral("UPDATE System SET enabled = 0"));
        main.reset();
        security.reset();
    }
}

BENCHMARK(BM_Exit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ExitAfterReports)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SqliteCloseDown)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    if (const std::optional<int> child = runAsExitChild(argc, argv))
        return *child;
    return tessarine::bench::runBenchmarksIn<QApplication, ExitFolders>(argc, argv);
}
