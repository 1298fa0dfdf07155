/*
 * Checks the file helpers: copying and renaming onto a target, owner-only folders, cleanup of
 * leftover partial copies, lookup of a file name without regard to case, and the program folder
 * setting. Failures surface as FileError, which carries the errno value and a description naming
 * the path. errorNumberOf turns a call into that errno value, or into 0 when the call returns
 * normally. The tests check that a copy's result is owner-only and that a failed copy leaves the
 * target and the folder's file list as they were. Only temporaries named in the partial-copy
 * pattern count as leftovers.
 */
#include "platform/files/byte_files.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lookup.h"
#include "platform/files/file_ops.h"
#include "platform/files/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace tessarine::files;
using namespace tessarine::files::testing;
using namespace Qt::StringLiterals;

namespace {

// Any exception other than FileError propagates. A call that should fail but succeeds yields 0 and
// so fails the ENOENT or EISDIR comparison.
int errorNumberOf(const auto& operation)
{
    try {
        operation();
    } catch (const FileError& e) {
        return e.number();
    }
    return 0;
}

}

// A backup readable by everyone, or read-only, restores as an owner-only writable database.
TEST(FileOps, CopyReplacesTheTargetOwnerOnlyWhateverTheSourceMode)
{
    // The User flags are included because the test process owns the copied file, so Qt reports the
    // owner bits as the user's bits too.
    const QFileDevice::Permissions ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // The last mode has no owner write bit, yet the copy must still replace the target and come
    // out writable.
    for (const QFileDevice::Permissions sourceMode :
         {QFile::ReadOwner | QFile::WriteOwner,
          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther}) {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("tarvex.mdb"));
        const QString dst = dir.filePath(QStringLiteral("tarvexPreRC.mdb"));
        writeBytes(src, QByteArray(200000, 'x'));
        writeBytes(dst, "stale copy");
        ASSERT_TRUE(QFile::setPermissions(src, sourceMode));

        copyReplacing(src, dst);
        EXPECT_EQ(readBytes(dst), QByteArray(200000, 'x'));
        EXPECT_EQ(QFile::permissions(dst), ownerOnly);
        // Exactly two files means no temporary copy was left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
}

TEST(FileOps, ANewFolderIsOwnerOnlyAndAnExistingOneKeepsItsMode)
{
    QTemporaryDir dir;
    // The parent folder does not exist yet, so it has to be created along the way. Masking out the
    // User bits must leave exactly owner read, write and execute, with nothing for group or
    // others.
    const QString fresh = dir.filePath(QStringLiteral("parent/Tessarine"));
    makeOwnerOnlyFolder(fresh);
    EXPECT_EQ(QFile::permissions(fresh) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString existing = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(existing));
    const QFileDevice::Permissions before = QFile::permissions(existing);
    makeOwnerOnlyFolder(existing);
    EXPECT_EQ(QFile::permissions(existing), before);
}

TEST(FileOps, AFailedCopyLeavesTheTargetUntouchedAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    const QString dst = dir.filePath(QStringLiteral("dst"));
    writeBytes(dst, "kept");
    // A missing source fails with ENOENT before the existing target is touched.
    EXPECT_EQ(errorNumberOf([&] { copyReplacing(src, dst); }), ENOENT);
    EXPECT_EQ(readBytes(dst), QByteArray("kept"));

    writeBytes(src, "new");
    const QString folderInTheWay = dir.filePath(QStringLiteral("backup"));
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    // A folder as the target fails with EISDIR. Listing files only must show just dst and src, so
    // no temporary was left behind.
    EXPECT_EQ(errorNumberOf([&] { copyReplacing(src, folderInTheWay); }), EISDIR);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
}

// A copy cut short by a killed process leaves its temporary; only names of that form go.
TEST(FileOps, OnlyPartialCopiesAreRemoved)
{
    QTemporaryDir dir;
    // Removable names end in ".partial-" followed by exactly six letters or digits after a
    // non-empty name. The kept names break one of these: a shorter suffix, text after the suffix,
    // an empty prefix, or an underscore. Hidden entries are listed so the dot-file's survival is
    // checked, and the folder of removable form must also survive, so only files are removed.
    const QStringList partial = {QStringLiteral("tarvex.mdb.partial-Ab3xZ9"),
                                 QStringLiteral("tarvexGoodBackup.mdb.partial-000000")};
    const QStringList kept = {QStringLiteral("tarvex.mdb"),
                              QStringLiteral("tarvex.mdb.backup"),
                              QStringLiteral("tarvex.mdb.partial-Ab3x"),
                              QStringLiteral("tarvex.mdb.partial-Ab3xZ9.old"),
                              QStringLiteral(".partial-Ab3xZ9"),
                              QStringLiteral("notes.partial-Ab3_Z9")};
    for (const QString& name : partial + kept)
        writeBytes(dir.filePath(name), "x");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("help.partial-Ab3xZ9")));

    removePartialCopies(dir.path());

    QStringList expected = kept + QStringList{QStringLiteral("help.partial-Ab3xZ9")};
    expected.sort();
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expected);
}

TEST(FileOps, RenameReplacesAndMissingFilesFail)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("tarvexCompress.mdb"));
    const QString dst = dir.filePath(QStringLiteral("tarvex.mdb"));
    writeBytes(src, "compacted");
    writeBytes(dst, "old");
    // Syncing the source before the rename is allowed and leaves it in place for the rename.
    syncFile(src);
    renameReplacing(src, dst);
    EXPECT_EQ(readBytes(dst), QByteArray("compacted"));
    EXPECT_FALSE(QFile::exists(src));

    // The rename removed src, so renaming or syncing it again fails with ENOENT; the second
    // removal of dst fails the same way.
    EXPECT_EQ(errorNumberOf([&] { renameReplacing(src, dst); }), ENOENT);
    EXPECT_EQ(errorNumberOf([&] { syncFile(src); }), ENOENT);
    removeFile(dst);
    EXPECT_EQ(errorNumberOf([&] { removeFile(dst); }), ENOENT);
}

TEST(FileOps, FailuresNameThePath)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    try {
        removeFile(missing);
        FAIL();
    } catch (const FileError& e) {
        // The full path must appear in the description, not just the file name.
        EXPECT_TRUE(e.description().contains(missing)) << e.what();
    }
}

TEST(FileLookup, MatchesWithoutCasePreferringTheExactSpelling)
{
    const struct {
        const char* name;
        QStringList onDisk;
        QString found;
    } cases[] = {
        {"exact", {u"tarvex.mdb"_s}, u"tarvex.mdb"_s},
        {"capitals on disk", {u"TARVEX.mdb"_s}, u"TARVEX.mdb"_s},
        {"both spellings", {u"TARVEX.mdb"_s, u"tarvex.mdb"_s, u"Tarvex.MDB"_s}, u"tarvex.mdb"_s},
        {"none", {u"tarvex.mdb.bak"_s, u"other.mdb"_s}, u""_s},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const QString& name : c.onDisk)
            writeBytes(dir.filePath(name), "x");
        const QString expected = c.found.isEmpty() ? QString() : dir.filePath(c.found);
        // The exact spelling wins when several casings exist. With no match the result is a null
        // QString, otherwise the folder joined with the name as spelled on disk.
        EXPECT_EQ(findFileNoCase(dir.path(), QStringLiteral("tarvex.mdb")), expected) << c.name;
    }
}

TEST(FileLookup, AFolderOfThatNameIsNoFile)
{
    QTemporaryDir dir;
    // A folder whose name matches without case must not be returned as the file.
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("FFL.INI"))));
    EXPECT_EQ(findFileNoCase(dir.path(), QStringLiteral("FFL.ini")), QString());
}

TEST(ProgramFolder, ChosenFolderElseTheDefault)
{
    // set cleans the path, resolving ".." and dropping the trailing slash, and file joins names
    // onto that result. This setting is global and persists past the test, so passing an empty
    // name afterwards brings back the default under the home folder.
    ProgramFolder::set(QStringLiteral("/srv/guns/../collection/"));
    EXPECT_EQ(ProgramFolder::path(), QStringLiteral("/srv/collection"));
    EXPECT_EQ(ProgramFolder::file(QStringLiteral("FFL.ini")),
              QStringLiteral("/srv/collection/FFL.ini"));
    ProgramFolder::set(QString());
    EXPECT_EQ(ProgramFolder::path(), QDir::homePath() + QStringLiteral("/.local/share/Tessarine"));
    EXPECT_EQ(ProgramFolder::defaultPath(), ProgramFolder::path());
}
