/*
 * Checks the notes that explain why the main or security database in a laid-out program folder
 * cannot be used. Each case first damages the folder's files through the fixture's helpers. It
 * then compares mainDatabaseNote or securityDatabaseNote with the expected text. An intact folder
 * gives an empty note, while a problem gives two line breaks followed by problemText for the file.
 */
#include "data_fixture.h"

#include "data/database_problems.h"

#include <QFile>

#include <functional>

namespace tessarine::data {
namespace {

class DatabaseProblemsTest : public testing::ProgramFolderFixture {
public:
    using ProgramFolderFixture::file;
    using ProgramFolderFixture::folder;

    // The base set-up runs first, so the temporary folder is already the program folder before any
    // file is laid out in it.
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
    }

    QString main() const { return file(QStringLiteral("tarvex.mdb")); }

    // The connection exists only for this call, so the change is written before the note reads the
    // file.
    void onMain(const QString& sql)
    {
        db::Connection connection = openMain();
        connection.execute(sql);
    }

    // Truncating overwrites the laid-out database in place, and an empty array leaves a zero-byte
    // file.
    void replaceMain(const QByteArray& bytes)
    {
        QFile database(main());
        ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(bytes);
    }
};

// Each case holds a name that labels the test, the change it makes to the folder, and the problem
// it expects, or none when the file should still be usable.
struct ProblemCase {
    const char* name;
    std::function<void(DatabaseProblemsTest&)> arrange;
    std::optional<DatabaseProblem> problem;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ProblemCase& c, std::ostream* os)
{
    *os << c.name;
}

class MainDatabaseProblemTest : public DatabaseProblemsTest,
                                public ::testing::WithParamInterface<ProblemCase> { };

TEST_P(MainDatabaseProblemTest, TellsWhatKeepsTheFileFromBeingUsed)
{
    GetParam().arrange(*this);
    const std::optional<DatabaseProblem> problem = GetParam().problem;
    // An expected problem becomes two line breaks plus its text; no problem means an empty note.
    EXPECT_EQ(mainDatabaseNote(),
              problem ? QStringLiteral("\r\n\r\n") + problemText(main(), *problem) : QString());
}

// The cases run from the intact collection through a missing file, a folder in its place, an empty
// file and 5000 bytes of text, then a database made by something else, and finally this program's
// database with Firearm dropped or System emptied. The final lambda names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Files, MainDatabaseProblemTest,
    ::testing::Values(
        ProblemCase{"the_collection", [](DatabaseProblemsTest&) {}, std::nullopt},
        ProblemCase{"missing", [](DatabaseProblemsTest& test) { QFile::remove(test.main()); },
                    DatabaseProblem::Missing},
        ProblemCase{"a_folder_in_its_place",
                    [](DatabaseProblemsTest& test) {
                        QFile::remove(test.main());
                        // A folder of the same name keeps the path present, but it cannot be read
                        // as a file.
                        QDir(test.folder()).mkdir(QStringLiteral("tarvex.mdb"));
                    },
                    DatabaseProblem::CannotBeRead},
        ProblemCase{"zero_bytes", [](DatabaseProblemsTest& test) { test.replaceMain({}); },
                    DatabaseProblem::Damaged},
        ProblemCase{"text",
                    [](DatabaseProblemsTest& test) { test.replaceMain(QByteArray(5000, 'x')); },
                    DatabaseProblem::NotProgramDatabase},
        ProblemCase{"another_programs_database",
                    [](DatabaseProblemsTest& test) {
                        QFile::remove(test.main());
                        // A freshly created database with only an unrelated table is a valid
                        // database, but not one of this program's.
                        db::Connection::create(test.main())
                            .execute(QStringLiteral("CREATE TABLE notes (a)"));
                    },
                    DatabaseProblem::NotProgramDatabase},
        ProblemCase{
            "Firearm_dropped",
            [](DatabaseProblemsTest& test) { test.onMain(QStringLiteral("DROP TABLE Firearm")); },
            DatabaseProblem::Damaged},
        ProblemCase{
            "System_empty",
            [](DatabaseProblemsTest& test) { test.onMain(QStringLiteral("DELETE FROM System")); },
            DatabaseProblem::Damaged}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DatabaseProblemsTest, ASecurityDatabaseNeedsItsUsersAndItsFlagRow)
{
    const QString security = file(QStringLiteral("security.mdb"));
    EXPECT_EQ(securityDatabaseNote(), QString());

    // Only the Users table goes and the flag row stays, so the damage is detected from the missing
    // table alone.
    db::Connection(db::Connection::open(security)).execute(QStringLiteral("DROP TABLE Users"));
    EXPECT_EQ(securityDatabaseNote(),
              QStringLiteral("\r\n\r\nThe database ") + security + QStringLiteral(" is damaged."));
}

}
}
