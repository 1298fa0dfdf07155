// The database work a test kills part way or runs as another user: the restore's copy over
// the main database, the database check or an import's appends, in a program folder.
//   database_work_helper restore FOLDER BACKUP   copies BACKUP over the database until killed
//   database_work_helper check FOLDER            runs the check until killed
//   database_work_helper check-once FOLDER       runs it once, prints each box and the result
//   database_work_helper import FOLDER           appends items as an import does until killed
#include "core/database_check.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/file_ops.h"
#include "platform/files/program_folder.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace tessarine;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString& action = arguments[1];
    files::ProgramFolder::set(arguments[2]);
    // No box may wait for a click.
    ui::MessageRecorder messages;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);

    if (action == u"check-once") {
        const bool passed = core::checkAndCompactDatabase();
        for (const QString& text : messages.texts())
            std::printf("box: %s\n", text.toUtf8().constData());
        std::printf("passed: %d\n", passed ? 1 : 0);
        return 0;
    }
    if (action == u"import") {
        // In batches of the import's size, each one transaction.
        db::Connection main =
            db::Connection::open(files::ProgramFolder::file(QStringLiteral("tarvex.mdb")));
        for (;;) {
            db::Transaction batch(main);
            for (int line = 0; line < 8192; ++line)
                main.execute(
                    QStringLiteral("INSERT INTO Firearm (Manufacturer, Comments) VALUES (?, ?)"),
                    {db::Value(QStringLiteral("Imported %1").arg(line)),
                     db::Value(QString(300, u'i'))});
            batch.commit();
        }
    }
    for (;;) {
        if (action == u"restore" && arguments.size() == 4)
            files::copyReplacing(arguments[3],
                                 files::ProgramFolder::file(QStringLiteral("tarvex.mdb")));
        else if (action == u"check")
            core::checkAndCompactDatabase();
        else
            return 2;
    }
}
