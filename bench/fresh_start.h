#pragma once

// The program started as a collector starts it: a process of its own on a program folder at
// full size whose every picture is a real 2048 x 1536 JPEG, the splash's OK taken as soon as
// it shows, until the main window is shown, painted and waiting in the program's own event
// loop. A benchmark program runs itself as that child process once per run and reads what it
// measured; the sqlite3 command stands beside it doing the same file work and queries.
#include "full_collection.h"
#include "main_window_queries.h"
#include "run_benchmarks.h"

#include "app/process_environment.h"
#include "app/program.h"
#include "app_version.h"
#include "data/first_run.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/application.h"
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace tessarine::bench {

using Clock = std::chrono::steady_clock;

inline double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A camera-like picture: smooth shapes and fine grain, which a JPEG keeps at about the size
// and decoding work of a photograph.
inline void writePhoto(const QString& path)
{
    QImage photo(2048, 1536, QImage::Format_RGB32);
    quint32 grain = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 28) - 8;
            const double wave = std::sin(x / 97.0) * std::cos(y / 71.0) + std::sin((x + y) / 211.0);
            line[x] = qRgb(qBound(0, int(128 + 60 * wave) + noise, 255),
                           qBound(0, int(110 + 50 * std::sin(y / 43.0 + wave)) + noise, 255),
                           qBound(0, int(90 + 70 * std::cos(x / 59.0 - wave)) + noise, 255));
        }
    }
    photo.save(path, "JPG", 85);
}

// The folder each start runs on, laid out anew before every start from a master made once:
// the program's own first-run layout filled with the full collection, every picture row
// naming one real JPEG beside the folders.
class StartFolder : public SharedFixture<StartFolder> {
    friend SharedFixture;

public:
    QString master() const { return m_dir.filePath(QStringLiteral("master")); }
    QString run() const { return m_dir.filePath(QStringLiteral("run")); }
    QString runDatabase() const { return QDir(run()).filePath(QStringLiteral("tarvex.mdb")); }
    // The key of the item the main window shows first.
    qint64 firstItemKey() const { return m_firstItemKey; }

    void layOutRun() const { bench::layOutRunFolder(master(), run()); }

private:
    StartFolder()
    {
        const QString photo = m_dir.filePath(QStringLiteral("photo.jpg"));
        writePhoto(photo);
        data::prepareProgramFolder(master(), QString::fromUtf8(kProgramFolderAssets));
        db::Connection main =
            db::Connection::open(QDir(master()).filePath(QStringLiteral("tarvex.mdb")));
        main.execute(QString::fromUtf16(FullCollectionSql));
        main.execute(QStringLiteral("Update Picture Set ItemPicture = ?"), {db::Value(photo)});
        db::Statement first = main.prepare(
            QStringLiteral("Select SeqKey from Firearm Order By Manufacturer, SeqKey Limit 1"));
        first.step();
        m_firstItemKey = first.column(0).toInt64();
    }

    QTemporaryDir m_tmpDir;
    QDir m_dir{m_tmpDir.path()};
    qint64 m_firstItemKey = 0;
};

// What one start measured in its own process: when the splash's OK was clicked, when the
// main window was ready, and the process's peak resident memory.
struct MeasuredStart {
    Clock::time_point okClicked;
    Clock::time_point ready;
    double maxResidentMb = 0;
};

inline constexpr char StartChildOption[] = "--measured-start";

// Clicks the splash's OK as soon as it shows, as the collector does, and notes when the main
// window, shown and painted, first waits in the program's own event loop; then closes it,
// which ends the run.
class StartDriver : public QObject {
public:
    StartDriver() { qApp->installEventFilter(this); }
    ~StartDriver() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> okClicked() const { return m_okClicked; }
    std::optional<Clock::time_point> ready() const { return m_ready; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !m_okClicked && widget->objectName() == u"cmdOK"
            && widget->window()->objectName() == u"frmSplash") {
            QTimer::singleShot(0, widget, [this, widget] {
                m_okClicked = Clock::now();
                static_cast<QAbstractButton*>(widget)->click();
            });
        } else if (event->type() == QEvent::Show && !m_mainWindow && widget->isWindow()
                   && widget->objectName() == u"frmCollection") {
            m_mainWindow = widget;
            awaitReady();
        } else if (event->type() == QEvent::Paint && m_mainWindow
                   && widget->window() == m_mainWindow) {
            m_painted = true;
        }
        return false;
    }

private:
    // The start shows the window and still works on before the program's event loop runs;
    // only that loop, after the window's first paint, marks the start done.
    void awaitReady()
    {
        QTimer::singleShot(0, m_mainWindow, [this] {
            if (!m_painted || QThread::currentThread()->loopLevel() == 0) {
                awaitReady();
                return;
            }
            m_ready = Clock::now();
            m_mainWindow->close();
        });
    }

    QWidget* m_mainWindow = nullptr;
    bool m_painted = false;
    std::optional<Clock::time_point> m_okClicked;
    std::optional<Clock::time_point> m_ready;
};

inline qint64 sinceBoot(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// The child's side: the program's own main on the folder named after the option, with its
// boxes answered and recorded; prints what it measured. Empty when this process is no child.
inline std::optional<int> runAsStartChild(int& argc, char** argv)
{
    if (argc != 3 || qstrcmp(argv[1], StartChildOption) != 0)
        return std::nullopt;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    prepareProcessEnvironment();
    ui::Application app(argc, argv);
    const ui::MessageRecorder messages;
    StartDriver driver;
    const int exitCode =
        runProgram({QStringLiteral("tessarine"), QStringLiteral("--folder"), folder});
    QTextStream out(stdout);
    if (exitCode != 0 || !driver.okClicked() || !driver.ready() || !messages.texts().isEmpty()) {
        out << "failed " << messages.texts().join(u" / ") << '\n';
        return 1;
    }
    out << "measured " << sinceBoot(*driver.okClicked()) << ' ' << sinceBoot(*driver.ready()) << ' '
        << maxResidentKb() << '\n';
    return 0;
}

// Starts the program in a child process on the run folder, laid out anew; the error says what
// went wrong when there is no measure.
inline std::optional<MeasuredStart> measureStart(Clock::time_point& launched, QString& error)
{
    const StartFolder& folder = StartFolder::instance();
    folder.layOutRun();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launched = Clock::now();
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(StartChildOption), folder.run()});
    if (!child.waitForFinished(120000)) {
        error = u"the program did not end: " + child.errorString();
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    const QStringList words = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u' ');
    if (child.exitCode() != 0 || words.size() != 4 || words[0] != u"measured") {
        error = u"the start did not reach the main window: " + words.join(u' ');
        return std::nullopt;
    }
    const auto at = [](const QString& nanoseconds) {
        return Clock::time_point(std::chrono::nanoseconds(nanoseconds.toLongLong()));
    };
    return MeasuredStart{at(words[1]), at(words[2]), words[3].trimmed().toDouble() / 1024};
}

// A start is timed once per repetition, so its figure is the median of several starts and
// one start's stray cost on a shared machine does not carry it.
inline void eachStartOnce(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
}

// Runs the benchmark's iterations as starts in child processes, each timed by the span
// measured: from the launch, or from the splash's OK, to the main window ready.
enum class StartSpan { FromLaunch, FromOk };

inline void timeStarts(benchmark::State& state, StartSpan span)
{
    double residentMb = 0;
    for (auto _ : state) {
        Clock::time_point launched;
        QString error;
        const std::optional<MeasuredStart> start = measureStart(launched, error);
        if (!start) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        const Clock::time_point from = span == StartSpan::FromLaunch ? launched : start->okClicked;
        state.SetIterationTime(secondsBetween(from, start->ready));
        residentMb = std::max(residentMb, start->maxResidentMb);
    }
    state.counters["max_resident_MB"] = residentMb;
    state.counters["load_average"] = loadAverage();
}

// The set-up's queries and the first item's, its key in place, as sqlite3 reads them from its
// standard input.
inline QByteArray setUpScript(qint64 itemKey)
{
    QString script = QStringLiteral(".output /dev/null\n");
    for (const QString& sql : SetUpQueries)
        script += sql + QStringLiteral(";\n");
    for (const QString& sql : SelectionQueries)
        script += QString(sql).replace(QStringLiteral("?1"), QString::number(itemKey))
            + QStringLiteral(";\n");
    return script.toUtf8();
}

// Runs the benchmark's iterations as a shell command line in the run folder, laid out anew
// each time, with the set-up's queries on its standard input, each timed from its launch to
// its end.
inline void timeShellRuns(benchmark::State& state, const QString& commands)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        state.SkipWithError("the sqlite3 command-line tool is not installed");
        return;
    }
    const StartFolder& folder = StartFolder::instance();
    const QByteArray queries = setUpScript(folder.firstItemKey());
    for (auto _ : state) {
        folder.layOutRun();
        QProcess shell;
        shell.setWorkingDirectory(folder.run());
        const Clock::time_point begin = Clock::now();
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commands});
        shell.write(queries);
        shell.closeWriteChannel();
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
            state.SkipWithError(shell.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(secondsBetween(begin, Clock::now()));
    }
    state.counters["load_average"] = loadAverage();
}

}
