/*
 * Tests the first-run layout of a program folder. An empty or missing folder is created owner-only
 * and gets both databases, owner-only, plus a copy of the asset folder including its subfolders. A
 * folder that already holds either database, or a backup of the main one, is left alone under any
 * letter case, and the call returns false. A layout that throws leaves no database behind, so the
 * next call lays the folder out again. The tests then open the new databases and check the rows
 * they start with.
 */
#include "data_fixture.h"

#include "data/first_run.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

namespace tessarine::data {
namespace {

using db::Value;

class FirstRunTest : public testing::ProgramFolderFixture {
protected:
    // Keeps only the permission bits; for example 0100600 & 0777 gives 0600. A failed stat is
    // reported without ending the test, and the zeroed struct then yields 0.
    static unsigned mode(const QString& path)
    {
        struct stat info { };
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 0777;
    }

    // A failed open ends only this helper under gtest's ASSERT rules; the calling test runs on.
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};

TEST_F(FirstRunTest, AnEmptyFolderIsLaidOutWithOwnerOnlyDatabasesAndTheAssets)
{
    QTemporaryDir assets;
    writeFile(QDir(assets.path()).filePath(QStringLiteral("coyote2a.gif")), "GIF89a");
    QDir(assets.path()).mkdir(QStringLiteral("help"));
    writeFile(QDir(assets.path()).filePath(QStringLiteral("help/index.html")), "<html/>");
    // Neither level of this path exists yet, so the call must create both.
    const QString target = file(QStringLiteral("new/folder"));

    ASSERT_TRUE(prepareProgramFolder(target, assets.path()));
    const QDir dir(target);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("tarvex.mdb"))), 0600u);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("security.mdb"))), 0600u);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("coyote2a.gif"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("help/index.html"))));
    // The list is sorted and holds files only, so the help subfolder is left out; an exact match
    // also shows that no temporary file is left behind.
    EXPECT_EQ(dir.entryList(QDir::Files).join(u','),
              QStringLiteral("coyote2a.gif,security.mdb,tarvex.mdb"));

    db::Connection main = db::Connection::open(dir.filePath(QStringLiteral("tarvex.mdb")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM System")), Value(1));
    db::Connection security = db::Connection::open(dir.filePath(QStringLiteral("security.mdb")));
    EXPECT_EQ(scalar(security, QStringLiteral("SELECT enabled FROM System")), Value(0));
}

TEST_F(FirstRunTest, AFolderWithEitherDatabaseIsLeftAlone)
{
    // The fixture's layout already placed both databases, so a second call must refuse.
    layOut();
    EXPECT_FALSE(prepareProgramFolder(folder(), {}));

    // A security database without a main one is the missing-database case, not a first run.
    QTemporaryDir other;
    const QDir dir(other.path());
    // The mixed-case name shows that the check ignores letter case. The unchanged listing shows
    // that nothing was added beside the file.
    writeFile(dir.filePath(QStringLiteral("Security.MDB")), "keep");
    EXPECT_FALSE(prepareProgramFolder(other.path(), {}));
    EXPECT_EQ(dir.entryList(QDir::Files).join(u','), QStringLiteral("Security.MDB"));

    QTemporaryDir third;
    writeFile(QDir(third.path()).filePath(QStringLiteral("TARVEX.mdb")), "keep");
    EXPECT_FALSE(prepareProgramFolder(third.path(), {}));
    EXPECT_EQ(QDir(third.path()).entryList(QDir::Files).join(u','), QStringLiteral("TARVEX.mdb"));
}

// The next check would copy a new, empty database over the good backup; a copy before
// compaction or a compacted copy may be the only one of the collection.
TEST_F(FirstRunTest, AFolderWithABackupOfTheProgramIsNotLaidOutOverIt)
{
    // Each backup name, one given in capitals, gets its own fresh folder, so one case cannot
    // affect another.
    for (const char* name : {"tarvexGoodBackup.mdb", "TARVEXGOODBACKUP.MDB",
                             "tarvexPreRCBackup.mdb", "tarvexCompress.mdb", "TARVEXBU.mdb"}) {
        SCOPED_TRACE(name);
        QTemporaryDir other;
        const QDir dir(other.path());
        writeFile(dir.filePath(QString::fromLatin1(name)), "the collection");

        EXPECT_FALSE(prepareProgramFolder(other.path(), {}));

        EXPECT_EQ(dir.entryList(QDir::Files).join(u','), QString::fromLatin1(name));
    }
}

TEST_F(FirstRunTest, ANewDatabaseStartsWithTheConditionGradesAndTheStates)
{
    layOut();
    db::Connection main = openMain();
    db::Statement grades = main.prepare(
        QStringLiteral("SELECT ConditionCode, Description FROM NRAConditions ORDER BY seqKey"));
    QStringList codes;
    while (grades.step()) {
        codes << grades.column(0).toString();
        const QString description = grades.column(1).toString();
        EXPECT_GT(description.size(), 30) << description.toStdString();
        EXPECT_TRUE(description.endsWith(u'.')) << description.toStdString();
        // Each description begins with the grade's name before a colon, so the codes and names
        // alternate, as in "N,New".
        codes << description.section(u':', 0, 0);
    }
    EXPECT_EQ(codes.join(u','),
              QStringLiteral("N,New,PF,Perfect,EX,Excellent,VG,Very Good,G,Good,F,Fair,P,Poor"));

    db::Statement states = main.prepare(QStringLiteral("SELECT State FROM State ORDER BY State"));
    QStringList codesOfStates;
    while (states.step())
        codesOfStates << states.column(0).toString();
    // The size and the set size together show 56 distinct codes.
    EXPECT_EQ(codesOfStates.size(), 56);
    for (const char* code : {"AK", "AL", "CA", "DC", "NY", "WY", "AS", "GU", "MP", "PR", "VI"})
        EXPECT_TRUE(codesOfStates.contains(QLatin1String(code))) << code;
    EXPECT_EQ(QSet<QString>(codesOfStates.begin(), codesOfStates.end()).size(), 56);
}

// Both databases come into place only together, so a start that fails part way is redone.
TEST_F(FirstRunTest, AFailedLayoutLeavesNoDatabaseAndTheNextStartLaysItOut)
{
    const QDir dir(folder());
    // A directory standing at the main database's temporary name makes writing that file fail.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("tarvex.mdb.new/blocked")));
    EXPECT_ANY_THROW(prepareProgramFolder(folder(), {}));
    // After the throw, not even the security database may remain.
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList());

    // Once the obstacle is gone, the same call lays the folder out normally.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("tarvex.mdb.new"))).removeRecursively());
    ASSERT_TRUE(prepareProgramFolder(folder(), {}));
    EXPECT_EQ(dir.entryList(QDir::Files).join(u','), QStringLiteral("security.mdb,tarvex.mdb"));

    // Cut short between the renames: the security database without the main one beside
    // the main one's temporary name.
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("tarvex.mdb")),
                              dir.filePath(QStringLiteral("tarvex.mdb.new"))));
    // The security database now sits beside a file at the main one's temporary name. This counts
    // as an unfinished layout, not an existing folder, so it is redone.
    ASSERT_TRUE(prepareProgramFolder(folder(), {}));
    EXPECT_EQ(dir.entryList(QDir::Files).join(u','), QStringLiteral("security.mdb,tarvex.mdb"));
    db::Connection main = db::Connection::open(dir.filePath(QStringLiteral("tarvex.mdb")));
    // The rebuilt main database holds its single System row again.
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM System")), Value(1));
}

TEST_F(FirstRunTest, ANewFolderIsOwnerOnly)
{
    const QString target = file(QStringLiteral("fresh"));
    ASSERT_TRUE(prepareProgramFolder(target, {}));
    // Only the owner may read, write or enter the new folder.
    EXPECT_EQ(mode(target), 0700u);
}

}
}
