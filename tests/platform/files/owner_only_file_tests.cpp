/*
 * Tests that written files end up with mode 0600 whatever the umask or the mode of the file they
 * replace. They also check that an OwnerOnlyFile dropped without a commit leaves its target
 * unchanged and nothing beside it. modeOf reads permission bits through stat, and UmaskScope holds
 * a umask for one test's span.
 */
#include "platform/files/owner_only_file.h"

#include "byte_files.h"
#include "platform/files/file_error.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace tessarine::files;
using namespace tessarine::files::testing;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info { };
    // Keeps only the nine permission bits; a failed stat gives 0, which no expected mode matches.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Restores the process's umask as the test ends.
class UmaskScope {
public:
    // umask returns the previous mask, which the destructor puts back.
    explicit UmaskScope(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

}

TEST(OwnerOnlyFile, IsTheOwnersAloneWhateverTheUmaskAndTheModeOfTheFileItReplaces)
{
    QTemporaryDir dir;
    // With umask 0, a plain create keeps every bit it asks for, so a 0600 result must come from
    // the writer itself.
    const UmaskScope everyone(0);
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    writeBytes(path, "old");
    // Making the old file 0666 checks that the new file does not inherit its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    writeOwnerOnly(path, "new");
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    EXPECT_EQ(modeOf(path), 0600u);
    writeOwnerOnly(dir.filePath(QStringLiteral("fresh.txt")), "x");
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("fresh.txt"))), 0600u);
}

TEST(OwnerOnlyFile, WithoutACommitTheFileStaysAsItWasAndNothingIsLeftBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    writeBytes(path, "old");
    {
        OwnerOnlyFile file(path);
        // The object is destroyed at the closing brace without a commit, after writing only
        // through the opened device.
        file.open().write("half written");
    }
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
    // open throws FileError when the folder for the file does not exist.
    EXPECT_THROW(OwnerOnlyFile(dir.filePath(QStringLiteral("no/such/folder.txt"))).open(),
                 FileError);
}
