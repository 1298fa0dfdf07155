#pragma once

// The program folder with a collection at the 16-bit limit (32,767 items and persons, a
// receipt per item, a disposition for every fourth, three picture rows each, pick lists of
// realistic size) and the main window loaded on it, shared by the benchmarks of the main
// window.
#include "run_benchmarks.h"

#include "collection/collection_window.h"
#include "collection/item_selector.h"
#include "data/databases.h"
#include "data/first_run.h"
#include "data/session.h"
#include "platform/db/connection.h"
#include "platform/files/program_folder.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_service.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace tessarine::bench {

inline constexpr char16_t FillCollection[] = uR"SQL(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)
INSERT INTO Firearm (Manufacturer, Importer, "Model", SerialNo, "Type", CalOrGauge, ConditionCode,
                     CondComments, Comments, CandR, curValue, dateCurValue, appraisedBy)
SELECT 'Maker ' || (i % 400), 'Importer ' || (i % 40), 'Model ' || (i % 2000), 'SN' || (100000 + i),
       'Type ' || (i % 12), 'Cal ' || (i % 150), 'C' || (i % 9), 'Light holster wear',
       'Original box and papers', i % 2, 250.0 + i % 1000, '2001-02-03 10:30:00',
       'Appraiser ' || (i % 20)
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)
INSERT INTO Person (SeqKey, lastName, firstName, Street1, City, State, Zip)
SELECT i, 'Last' || (i % 5000), 'First' || (i % 300), i || ' Main Street', 'City ' || (i % 3000),
       'S' || (i % 50), printf('%05d', i % 9000)
FROM n;
INSERT INTO Receipt SELECT SeqKey, SeqKey, '2000-01-01 09:00:00', 100 FROM Firearm;
INSERT INTO Disposition SELECT SeqKey, SeqKey, '2010-01-01 09:00:00', 300 FROM Firearm
    WHERE SeqKey % 4 = 0;
INSERT INTO Picture (ItemSeqKey, ItemPicture) SELECT SeqKey, NULL FROM Firearm;
INSERT INTO Picture (ItemSeqKey, ItemPicture) SELECT SeqKey, NULL FROM Firearm;
INSERT INTO Picture (ItemSeqKey, ItemPicture) SELECT SeqKey, NULL FROM Firearm;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399)
INSERT INTO Manufacturer (MFGCode) SELECT 'Maker ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)
INSERT INTO "Model" ("Model") SELECT 'Model ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)
INSERT INTO City (City) SELECT 'City ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 8999)
INSERT INTO Zip (Zip) SELECT printf('%05d', i) FROM n;
)SQL";

// Lays out a program folder, with the assets of a new folder when a folder of them is named,
// and fills its main database with the full collection.
inline void layOutCollectionFolder(const QString& folder, const QString& assetsDir = {})
{
    data::prepareProgramFolder(folder, assetsDir);
    db::Connection main = db::Connection::open(QDir(folder).filePath(QStringLiteral("tarvex.mdb")));
    main.execute(QString::fromUtf16(FillCollection));
}

// The program folder with the full collection and the main window loaded on it, made once;
// the item in the middle of the selector is the current item.
class Collection : public SharedFixture<Collection> {
    friend SharedFixture;

public:
    QString database() const { return QDir(m_dir.path()).filePath(QStringLiteral("tarvex.mdb")); }
    // The window goes before the databases it reads.
    ~Collection()
    {
        m_window.reset();
        m_session.closeDatabases();
    }

    collection::CollectionWindow& window() { return *m_window; }
    data::Session& session() { return m_session; }

private:
    Collection()
    {
        files::ProgramFolder::set(m_dir.path());
        layOutCollectionFolder(m_dir.path());
        m_session.setAccessLevel(data::AccessLevel::Administrator);
        m_session.openDatabases();
        m_window = std::make_unique<collection::CollectionWindow>(
            m_session, core::MainWindowHandle(m_session));
        collection::ItemSelector& selector = m_window->itemSelector();
        selector.select(selector.combo().count() / 2);
    }

    QTemporaryDir m_dir;
    data::Session m_session;
    ui::MessageRecorder m_messages;
    std::unique_ptr<collection::CollectionWindow> m_window;
};

}
