#pragma once

#include "core/show_main_window.h"
#include "data/collection_data.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/program_folder.h"
#include "platform/ui/step.h"
#include "platform/ui/window_registry.h"

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace tessarine::core {

// The second-copy test of a start that no other copy runs beside.
inline bool noOtherCopy()
{
    return false;
}

inline const QStringList tabCaptions = {QStringLiteral("Pictures"),   QStringLiteral("Description"),
                                        QStringLiteral("Receipt"),    QStringLiteral("Disposition"),
                                        QStringLiteral("List Edits"), QStringLiteral("Statistics")};

// Stands in for the main window: only its tab control matters to the start-up.
class StandInMainWindow : public QWidget, public ShowableMainWindow {
public:
    StandInMainWindow()
        : m_tabs(new QTabBar(this))
    {
        // Tests find the tab bar by the name SSTab1, so these object names must stay as they are.
        setObjectName(QStringLiteral("frmCollection"));
        m_tabs->setObjectName(QStringLiteral("SSTab1"));
        for (const QString& caption : tabCaptions)
            m_tabs->addTab(caption);
        (new QVBoxLayout(this))->addWidget(m_tabs);
    }

    void openTab(int index) override { m_tabs->setCurrentIndex(index); }
    void focusDescriptionField() override { }
    data::CollectionData& collectionData() const override { return m_data; }

private:
    QTabBar* m_tabs;
    // Mutable because collectionData() is const yet returns a writable reference.
    mutable data::CollectionData m_data;
};

inline QWidget* makeMainWindow(data::Session&, const MainWindowHandle&)
{
    return new StandInMainWindow;
}

// Appends items with long comments to a database in one transaction, as an import's batch.
inline void addItems(const QString& database, int count)
{
    db::Connection main = db::Connection::open(database);
    db::Transaction transaction(main);
    // Each row carries a 600-character comment, and every row lands with the single commit after
    // the loop.
    for (int i = 0; i < count; ++i)
        main.execute(QStringLiteral("INSERT INTO Firearm (Manufacturer, Comments) VALUES (?, ?)"),
                     {db::Value(QStringLiteral("Maker %1").arg(i)), db::Value(QString(600, u'c'))});
    transaction.commit();
}

// A laid-out program folder, the program folder for the test, with the start-up's windows
// and state cleared after it.
class StartupTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Replacing the pointer destroys the previous folder, which QTemporaryDir removes by
        // default, so a loop's repeated SetUp starts from an empty folder.
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        files::ProgramFolder::set(m_dir->path());
        data::prepareProgramFolder(m_dir->path(), QString());
        // A new session, so nothing from the previous case's start-up carries over.
        m_session = data::Session();
        setMainWindowFactory(makeMainWindow);
    }

    void TearDown() override
    {
        // The window is closed first and the dialogs unloaded next; the databases are closed last,
        // through ui::step.
        MainWindowHandle(m_session).close();
        ui::WindowRegistry::unload(QStringLiteral("frmSplash"));
        ui::WindowRegistry::unload(QStringLiteral("frmLogin"));
        ui::step([this] { m_session.closeDatabases(); });
    }

    QString file(const QString& name) const { return m_dir->filePath(name); }

    void onSecurity(const QString& sql)
    {
        db::Connection security = db::Connection::open(file(QStringLiteral("security.mdb")));
        security.execute(sql);
    }

    void onMain(const QString& sql)
    {
        db::Connection main = db::Connection::open(file(QStringLiteral("tarvex.mdb")));
        main.execute(sql);
    }

    // Security as an old database may hold it: a nullable flag.
    void replaceSecurityTable(const QString& enabledValue)
    {
        // enabledValue is pasted into the SQL as written, so "NULL" leaves a single row whose flag
        // is empty.
        onSecurity(QStringLiteral("DROP TABLE System; CREATE TABLE System (enabled BOOLEAN);"
                                  "INSERT INTO System (enabled) VALUES (")
                   + enabledValue + QStringLiteral(");"));
    }

    void replaceMain(const QByteArray& bytes) const
    {
        QFile main(file(QStringLiteral("tarvex.mdb")));
        // Truncating first means an empty array leaves a zero-byte file.
        ASSERT_TRUE(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
        main.write(bytes);
    }

    qint64 mainScalar(const QString& sql) const
    {
        db::Connection main = db::Connection::open(file(QStringLiteral("tarvex.mdb")), true);
        db::Statement query = main.prepare(sql);
        // Gives -1 when the query yields no row.
        return query.step() ? query.column(0).toInt64() : -1;
    }

    QByteArray contents(const QString& path) const
    {
        QFile read(path);
        // A file that cannot be opened reads as empty, the same as a zero-byte file.
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    bool databaseCheckRan() const
    {
        // The good backup appears when the start-up's database check runs, so tests take its
        // existence as proof that the check ran.
        return QFile::exists(file(QStringLiteral("tarvexGoodBackup.mdb")));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    data::Session m_session;
};

}
