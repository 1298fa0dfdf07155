#include "startup_fixture.h"

#include "core/startup.h"
#include "data/database_problems.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_service.h"
#include "support/modal_answer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <set>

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
        addItems(file(QStringLiteral("tarvex.mdb")), 3000);
    }

    // Items with long comments, so each copy takes long enough to be cut short.
    static void addItems(const QString& database, int count)
    {
        db::Connection main = db::Connection::open(database);
        db::Transaction transaction(main);
        for (int i = 0; i < count; ++i)
            main.execute(
                QStringLiteral("INSERT INTO Firearm (Manufacturer, Comments) VALUES (?, ?)"),
                {db::Value(QStringLiteral("Maker %1").arg(i)), db::Value(QString(600, u'c'))});
        transaction.commit();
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
        Main(m_session, false);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_NE(loadedMainWindow(), nullptr);
        ui::WindowRegistry::unload(QStringLiteral("frmCollection"));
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
