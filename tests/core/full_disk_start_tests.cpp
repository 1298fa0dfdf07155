/*
 * Checks that a start-up whose integrity check cannot make its copies, on a small disk of its own
 * that is short of free room, reports that once and still opens the collection. The fixture lays
 * out the program folder on that disk with 3000 items and makes the good backup a byte copy of the
 * filled database. Each parameter then takes away room in its own way. The single test runs two
 * starts in a row and compares the folder listing, both database files and the disk's free bytes
 * with a snapshot taken before the first start.
 */
#include "startup_fixture.h"

#include "core/startup.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_service.h"
#include "support/modal_answer.h"
#include "support/small_mount.h"

#include <QDir>

#include <functional>

namespace tessarine::core {
namespace {

using testing::clickWhenShown;

// A laid-out program folder on a disk of its own of 16 MB, with a collection of 3000 items and
// the good backup of an earlier start.
class FullDiskStartTest : public StartupTest {
public:
    void SetUp() override
    {
        // The mount is checked before the base SetUp runs, so a host that cannot mount a disk
        // skips the test without building the fixture's state.
        if (!m_disk.isMounted())
            GTEST_SKIP() << "no disk of its own can be mounted here";
        StartupTest::SetUp();
        // The folder is made on the small disk, so filling that disk takes room from the program
        // folder itself; QTemporaryDir fills in the XXXXXX to make the name unique.
        m_dir = std::make_unique<QTemporaryDir>(m_disk.path() + QStringLiteral("/program-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        files::ProgramFolder::set(m_dir->path());
        ASSERT_TRUE(data::prepareProgramFolder(m_dir->path(), QString()));
        // The 3000 items are added before the copy, so the good backup holds the same filled
        // collection as the database.
        addItems(file(QStringLiteral("tarvex.mdb")), 3000);
        ASSERT_TRUE(QFile::copy(file(QStringLiteral("tarvex.mdb")),
                                file(QStringLiteral("tarvexGoodBackup.mdb"))));
    }

    QStringList folderFiles() const
    {
        // Only file names are listed, hidden ones included and sorted by name, so two listings
        // match only when no file, such as a leftover copy, was added or removed.
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // A 16 MB disk; leaveFree and freeBytes in the cases below work on this mount.
    tessarine::testing::SmallMount m_disk{16 * 1024 * 1024};
};

// One way to leave the disk short of room: label names the test instance, and fill runs on the
// fixture after SetUp.
struct FullDisk {
    const char* label;
    std::function<void(FullDiskStartTest&)> fill;
};

// Google Test prints a parameter through PrintTo in its messages, so a failure shows the case's
// label.
void PrintTo(const FullDisk& c, std::ostream* os)
{
    *os << c.label;
}

class FullDiskStartCases : public FullDiskStartTest,
                           public ::testing::WithParamInterface<FullDisk> { };

// Each start on a disk without the room for the check's copies says so once, naming the
// disk and the good backup, leaves the folder and its free room as they were and opens the
// collection, which the check did not touch.
TEST_P(FullDiskStartCases, EachStartSaysThatTheRoomIsMissingAndOpensTheCollection)
{
    // Room is taken only after SetUp, so the database and its backup are already on the disk when
    // it fills.
    GetParam().fill(*this);
    const QByteArray database = contents(file(QStringLiteral("tarvex.mdb")));
    const QByteArray goodBackup = contents(file(QStringLiteral("tarvexGoodBackup.mdb")));
    const QStringList before = folderFiles();
    // Read after the fill, so the final check shows that the two starts gave back every byte they
    // took.
    const qint64 free = m_disk.freeBytes();
    const qint64 items = mainScalar(QStringLiteral("SELECT count(*) FROM Firearm"));

    // A second start shows that the first left nothing behind that changes the next one: the same
    // single message and the same item count.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ui::MessageRecorder messages;
        // The splash's OK is clicked as soon as it shows, so the start does not wait on it.
        clickWhenShown(QStringLiteral("frmSplash"), QStringLiteral("cmdOK"));

        startUp(m_session, noOtherCopy);

        // ASSERT rather than EXPECT, because shown()[0] below needs the one message to be there.
        ASSERT_EQ(messages.shown().size(), 1u);
        const ui::ShownMessage& shown = messages.shown()[0];
        EXPECT_EQ(shown.title,
                  QStringLiteral("Error Encountered While Checking Database Integrity"));
        EXPECT_TRUE(shown.text.contains(QStringLiteral("\r\nThe disk of %1 (mounted at %2) has ")
                                            .arg(m_dir->path(), m_disk.path())))
            << shown.text.toStdString();
        EXPECT_TRUE(shown.text.endsWith(QStringLiteral("  The good backup %1 was kept.")
                                            .arg(file(QStringLiteral("tarvexGoodBackup.mdb")))))
            << shown.text.toStdString();
        EXPECT_NE(loadedMainWindow(), nullptr);
        EXPECT_EQ(mainScalar(QStringLiteral("SELECT count(*) FROM Firearm")), items);
        // Called by hand, so the next start finds the session as a fresh one; Google Test calls
        // TearDown once more after the body.
        TearDown();
    }

    EXPECT_EQ(folderFiles(), before);
    EXPECT_EQ(contents(file(QStringLiteral("tarvex.mdb"))), database);
    EXPECT_EQ(contents(file(QStringLiteral("tarvexGoodBackup.mdb"))), goodBackup);
    EXPECT_EQ(m_disk.freeBytes(), free);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FullDiskStartCases,
    ::testing::Values(FullDisk{"100_KB_free",
                               [](FullDiskStartTest& test) { test.m_disk.leaveFree(100 * 1024); }},
                      FullDisk{"room_for_one_copy",
                               [](FullDiskStartTest& test) {
                                   // Leaves one and a half times the database's size: for a 2 MB
                                   // database, 3 MB stay free, room for one copy but not for a
                                   // second.
                                   const qint64 size =
                                       QFileInfo(test.file(QStringLiteral("tarvex.mdb"))).size();
                                   test.m_disk.leaveFree(size * 3 / 2);
                               }},
                      FullDisk{"filled_by_an_import",
                               [](FullDiskStartTest& test) {
                                   // Batches of the import's size, until one finds the disk full.
                                   const QString database = test.file(QStringLiteral("tarvex.mdb"));
                                   // The loop has no exit but the throw, so EXPECT_THROW passes
                                   // only once a batch of 8192 items fails with db::DbError on the
                                   // full disk.
                                   EXPECT_THROW(for (;;) addItems(database, 8192), db::DbError);
                               }}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

}
}
