/*
 * The test points `HelpService` at a help file in a temporary folder, installs F1 handling and
 * presses F1 in a shown window in three cases. `LaunchRecorder` records every address the launcher
 * is asked to open and answers with the result given to `setSucceeds`. `MessageRecorder` collects
 * any box shown. The expected page is the help file's name with `.html` in place of `.chm`.
 */
#include "platform/files/launcher.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::ui {
namespace {

// F1 opens the help page beside the help file, from any control; a page that cannot be
// shown is named in a box instead of nothing happening.
TEST(HelpService, F1OpensTheHelpPageOrSaysWhyItCannot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString page = folder.filePath(u"TARVEX.html"_s);
    HelpService::setHelpFile(folder.filePath(u"TARVEX.chm"_s));
    HelpService::installF1();
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const struct {
        const char* name;
        bool pageExists;
        bool opens;
        QString message;
    } cases[] = {
        {"shown", true, true, QString()},
        {"no program", true, false,
         u"The help page TARVEX.html could not be opened: no program to show it was found."_s},
        {"no page", false, true,
         u"The help page TARVEX.html could not be opened: it is not in the program folder."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the page left by the previous case, so the "no page" case starts without it.
        QFile::remove(page);
        if (c.pageExists) {
            QFile file(page);
            // Opening for writing creates an empty file; only its existence matters.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // New recorders for each case, so addresses and texts start empty.
        files::LaunchRecorder launches;
        launches.setSucceeds(c.opens);
        MessageRecorder messages;
        QTest::keyClick(&window, Qt::Key_F1);
        // A missing page is never handed to the launcher, even though launches would succeed.
        EXPECT_EQ(launches.addresses(), c.pageExists ? QStringList{QUrl::fromLocalFile(page).toString()}
                                                     : QStringList());
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.shown().front().title, u"Tessarine"_s);
        }
    }
}

}
}
