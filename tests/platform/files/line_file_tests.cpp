/*
 * Tests for the line-file reader and writer. readLines splits on CRLF, CR or LF, keeps blank and
 * space-padded lines, and decodes Windows-1252. readLinesIfPresent returns an empty list only for
 * a missing path. writeLines writes Windows-1252 with CRLF after each line and leaves an
 * owner-only file with nothing beside it. A failed write leaves the old file as it was. Inputs are
 * planted with writeBytes in a QTemporaryDir, and results are checked as raw bytes with readBytes.
 */
#include "platform/files/byte_files.h"
#include "platform/files/file_error.h"
#include "platform/files/line_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessarine::files;
using namespace tessarine::files::testing;
using namespace Qt::StringLiterals;

TEST(LineFile, ReadsEveryLineEnd)
{
    // Each case pairs raw file bytes with the lines readLines must return, and its name is printed
    // when a case fails.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"crlf", "[FFL]\r\nA=1\r\n", {u"[FFL]"_s, u"A=1"_s}},
        {"cr", "[FFL]\rA=1\r", {u"[FFL]"_s, u"A=1"_s}},
        {"lf", "[FFL]\nA=1\n", {u"[FFL]"_s, u"A=1"_s}},
        {"mixed", "a\r\nb\rc\nd", {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"blank lines kept", "a\r\n\r\n\r\nb\r\n", {u"a"_s, u""_s, u""_s, u"b"_s}},
        {"lf then cr is two ends", "a\n\rb", {u"a"_s, u""_s, u"b"_s}},
        {"no end on the last line", "a\r\nb", {u"a"_s, u"b"_s}},
        {"blanks kept", " a \r\n", {u" a "_s}},
        {"empty file", "", {}},
        {"windows-1252",
         "\x80 \xe9\r\n",
         {QString(QChar(0x20AC)) + QStringLiteral(" ") + QChar(0xE9)}},
    };
    QTemporaryDir dir;
    // Every case reuses one path, so the empty-file case expects writeBytes to leave none of the
    // previous case's bytes behind.
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("in.txt"));
        writeBytes(path, c.bytes);
        EXPECT_EQ(readLines(path), c.lines) << c.name;
    }
}

// readLines throws FileError for a missing file and for a directory alike.
TEST(LineFile, ReadingAMissingFileOrADirectoryThrows)
{
    QTemporaryDir dir;
    EXPECT_THROW(readLines(dir.filePath(QStringLiteral("missing.ini"))), FileError);
    EXPECT_THROW(readLines(dir.path()), FileError);
    // A settings file before its first use is no fault.
    EXPECT_EQ(readLinesIfPresent(dir.filePath(QStringLiteral("missing.ini"))), QStringList());
    // Only absence is forgiven: a directory at the path still throws.
    EXPECT_THROW(readLinesIfPresent(dir.path()), FileError);
}

TEST(LineFile, WritesWindows1252WithCrlfAfterEveryLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.ini"));
    // The old contents are longer than the new ones, so a file written over in place without
    // truncation would keep a stale tail.
    writeBytes(path, "old contents that are longer than the new ones\r\n");
    writeLines(path,
               {QStringLiteral("[FFL]"), QString(),
                QStringLiteral("Name=Ren") + QChar(0xE9) + QChar(0x20AC)});
    // In Windows-1252, é is 0xE9 and € is 0x80; the empty QString becomes a bare CRLF, and the
    // last line ends with CRLF too.
    EXPECT_EQ(readBytes(path), QByteArray("[FFL]\r\n\r\nName=Ren\xe9\x80\r\n"));
    // Only out.ini remains, so no temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.ini")});
    // The old file was readable by all; the one written in its place is owner-only.
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // A file that did not exist before is created owner-only as well.
    writeLines(dir.filePath(QStringLiteral("new.ini")), {QStringLiteral("[FFL]")});
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("new.ini"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(LineFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    // The longest name a file may have: the temporary file beside it cannot be made.
    const QString path = dir.filePath(QString(255, QLatin1Char('f')));
    writeBytes(path, "kept\r\n");
    // The write fails with FileError, and the next check expects the old bytes untouched.
    EXPECT_THROW(writeLines(path, {QStringLiteral("new")}), FileError);
    EXPECT_EQ(readBytes(path), QByteArray("kept\r\n"));

    // A directory standing where the file should go makes writeLines throw; the directory
    // survives, and the one file in the folder is the 255-character one from above.
    const QString folderInTheWay = dir.filePath(QStringLiteral("FFL.ini"));
    ASSERT_TRUE(QDir().mkdir(folderInTheWay));
    EXPECT_THROW(writeLines(folderInTheWay, {QStringLiteral("new")}), FileError);
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
