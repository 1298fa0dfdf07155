#pragma once

#include "collection/collection_window.h"
#include "data/data_fixture.h"
#include "data/databases.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"

#include <QPointer>
#include <QStringList>

#include <optional>

namespace tessarine::collection::testing {

// The main window over a laid-out program folder, at access level 3: rows go into the main
// database before the window is loaded. Message boxes are recorded.
class CollectionWindowFixture : public data::testing::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        layOut();
        // The tests fill the pick lists they look at, numbered from the first condition on.
        onMain(QStringLiteral("DELETE FROM NRAConditions; DELETE FROM State;"
                              "DELETE FROM sqlite_sequence WHERE name = 'NRAConditions'"));
        m_session.setAccessLevel(data::AccessLevel::Administrator);
    }

    void TearDown() override
    {
        delete m_window;
        ui::step([this] { m_session.closeDatabases(); });
        ProgramFolderFixture::TearDown();
    }

    void onMain(const QString& sql) { openMain().execute(sql); }

    // The first column of a query's rows in the main database, Null as "(Null)".
    QStringList column(const QString& sql)
    {
        db::Connection main = openMain();
        db::Statement statement = main.prepare(sql);
        QStringList values;
        while (statement.step())
            values.append(statement.column(0).isNull() ? QStringLiteral("(Null)")
                                                       : statement.column(0).toString());
        return values;
    }

    CollectionWindow* load()
    {
        m_session.openDatabases();
        m_window = new CollectionWindow(m_session, core::MainWindowHandle(m_session));
        return m_window;
    }

    // The copies the loaded window opened.
    data::CollectionData& collection() const { return m_window->collectionData(); }
    // The key of the item the window shows; empty without one.
    QString shownKey() const
    {
        const std::optional<qint64> key = m_window->shownItem().key();
        return key ? QString::number(*key) : QString();
    }

    template <class Control = QWidget> Control* control(const QString& name) const
    {
        auto* found = m_window->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    ui::MessageRecorder m_messages;
    QPointer<CollectionWindow> m_window;
};

}
