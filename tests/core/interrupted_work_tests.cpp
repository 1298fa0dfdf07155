#include "startup_fixture.h"

#include "core/startup.h"
#include "data/database_problems.h"
#include "platform/ui/message_service.h"
#include "support/modal_answer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <set>

#include <csignal>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessarine::core {
namespace {

using testing::clickWhenShown;

const QString helper = QStringLiteral(TESSARINE_DATABASE_WORK_HELPER);

class InterruptedWorkTest : public StartupTest {
public:
    void SetUp() override
    {
        StartupTest::SetUp();
        // Long enough for each copy to be cut short.
        addItems(file(QStringLiteral("tarvex.mdb")), 3000);
    }

    QStringList folderFiles() const
    {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QStringList partialCopies() const
    {
        return QDir(m_dir->path())
            .entryList({QStringLiteral("*.partial-*")}, QDir::Files | QDir::Hidden);
    }

    // The items of a database that opens whole and holds the collection; -1 otherwise.
    static qint64 wholeCollectionItems(const QString& path)
    {
        try {
            db::Connection database = db::Connection::open(path, true);
            data::requireMainDatabase(database);
            db::Statement integrity = database.prepare(QStringLiteral("PRAGMA integrity_check"));
            if (!integrity.step() || integrity.column(0).toString() != QStringLiteral("ok"))
                return -1;
            db::Statement items = database.prepare(QStringLiteral("SELECT count(*) FROM Firearm"));
            return items.step() ? items.column(0).toInt64() : -1;
        } catch (const std::exception&) {
            return -1;
        }
    }

    // Starts the helper on the folder and kills it: as soon as a partial copy shows in the
    // folder, or after a delay. Returns whether the kill left a partial copy behind.
    bool killPartWay(const QStringList& arguments, bool atAPartialCopy, int delayMs)
    {
        QProcess work;
        work.start(helper, arguments);
        EXPECT_TRUE(work.waitForReadyRead(10000)) << work.errorString().toStdString();
        QElapsedTimer waited;
        waited.start();
        if (atAPartialCopy) {
            while (partialCopies().isEmpty() && waited.elapsed() < 5000)
                QThread::usleep(100);
        } else {
            QThread::msleep(delayMs);
        }
        work.kill();
        EXPECT_TRUE(work.waitForFinished(10000));
        return !partialCopies().isEmpty();
    }

    // What a collector's next start does, up to the main window.
    void startTheProgram()
    {
        ui::MessageRecorder messages;
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));
        startUp(m_session, noOtherCopy);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_NE(loadedMainWindow(), nullptr);
        core::MainWindowHandle(m_session).close();
        ui::step([this] { m_session.closeDatabases(); });
    }
};

// A kill at any moment of a restore's copy, of a compaction or of the start-up check: the
// next start leaves no partial copy, and the database and its good backup hold a whole
// collection, the one before or the one after the work.
TEST_F(InterruptedWorkTest, AStartAfterAKillLeavesNoPartialCopyAndWholeDatabases)
{
    const QString database = file(QStringLiteral("tarvex.mdb"));
    const QString goodBackup = file(QStringLiteral("tarvexGoodBackup.mdb"));
    const QString backup = file(QStringLiteral("TARVEXBU.mdb"));
    startTheProgram();
    ASSERT_TRUE(QFile::copy(database, backup));
    addItems(backup, 500);
    const std::set<qint64> collections = {3000, 3500};

    QRandomGenerator delays(1103);
    int partialCopiesLeft = 0;
    for (const QStringList& work : {QStringList{QStringLiteral("restore"), m_dir->path(), backup},
                                    QStringList{QStringLiteral("check"), m_dir->path()}}) {
        for (int kill = 0; kill < 8; ++kill) {
            SCOPED_TRACE(work.constFirst().toStdString() + " kill " + std::to_string(kill));
            partialCopiesLeft += killPartWay(work, kill % 2 == 0, delays.bounded(5, 120));

            startTheProgram();

            EXPECT_EQ(partialCopies(), QStringList());
            EXPECT_TRUE(collections.contains(wholeCollectionItems(database)));
            EXPECT_TRUE(collections.contains(wholeCollectionItems(goodBackup)));
        }
    }
    // The kills did cut copies short, so the start had partial copies to remove.
    EXPECT_GT(partialCopiesLeft, 0);
}

// A kill while an import appends its batches: the next start leaves the folder as a clean
// start does, without the journal the kill left, and the database holds every batch committed.
TEST_F(InterruptedWorkTest, AStartAfterAKilledImportLeavesNoJournal)
{
    const QString database = file(QStringLiteral("tarvex.mdb"));
    const QString journal = file(QStringLiteral("tarvex.mdb-journal"));
    startTheProgram();
    const QStringList programFiles = folderFiles();

    QRandomGenerator delays(26);
    int journalsLeft = 0;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        killPartWay({QStringLiteral("import"), m_dir->path()}, false, delays.bounded(20, 200));
        journalsLeft += QFile::exists(journal);

        startTheProgram();

        EXPECT_EQ(folderFiles(), programFiles);
        const qint64 items = wholeCollectionItems(database);
        EXPECT_EQ((items - 3000) % 8192, 0) << items;
    }
    // The kills did leave journals, so the start had them to settle.
    EXPECT_GT(journalsLeft, 0);
}

// A writer of either database killed before its journal was made valid leaves a journal that
// SQLite ignores; the next start removes it, and what the writer did is not there.
TEST_F(InterruptedWorkTest, AStartRemovesTheJournalAKilledWriterLeftBesideEitherDatabase)
{
    for (const QString& name : {QStringLiteral("tarvex.mdb"), QStringLiteral("security.mdb")}) {
        SCOPED_TRACE(name.toStdString());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            db::Connection writer = db::Connection::open(file(name));
            writer.execute(QStringLiteral("BEGIN; CREATE TABLE KilledWork (x);"));
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(QFile::exists(file(name + QStringLiteral("-journal"))));

        startTheProgram();

        EXPECT_FALSE(QFile::exists(file(name + QStringLiteral("-journal"))));
        db::Connection database = db::Connection::open(file(name), true);
        db::Statement table = database.prepare(
            QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'KilledWork'"));
        ASSERT_TRUE(table.step());
        EXPECT_EQ(table.column(0).toInt64(), 0);
    }
}

// The permissions of a read-only database bind only a user other than root: a root test
// runs the check as nobody, in a folder that nobody owns.
TEST_F(InterruptedWorkTest, AReadOnlyDatabaseIsCompactedWithoutAnErrorOrALeftoverCopy)
{
    const QString database = file(QStringLiteral("tarvex.mdb"));
    ASSERT_TRUE(QFile::setPermissions(database, QFile::ReadOwner));
    const bool asRoot = ::geteuid() == 0;
    const uid_t nobody = 65534;
    if (asRoot) {
        for (const QString& path : {m_dir->path(), database, file(QStringLiteral("security.mdb"))})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
    }

    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const QByteArray program = QFile::encodeName(helper);
    const QByteArray folder = QFile::encodeName(m_dir->path());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        if (asRoot
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        ::execl(program.constData(), program.constData(), "check-once", folder.constData(),
                nullptr);
        ::_exit(4);
    }
    ::close(output[1]);
    QByteArray printed;
    char buffer[4096];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, got);
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(printed, QByteArray("ready\npassed: 1\n"));
    EXPECT_EQ(QDir(m_dir->path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("security.mdb"), QStringLiteral("tarvex.mdb"),
                           QStringLiteral("tarvexGoodBackup.mdb")}));
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0400u);
    EXPECT_EQ(wholeCollectionItems(database), 3000);
}

}
}
