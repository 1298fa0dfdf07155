/*
 * Drives the about window and the C&R reference window through child widgets found by object name,
 * and reads recorders to check what they launch and which message boxes they raise. Settings come
 * from a Tessarine.conf written into the fixture's program folder before each window is built, so
 * anything a window reads when it is constructed sees them. The reference window writes one
 * TEMPn.URL shortcut per link when shown and removes them when closed, and a click opens its link
 * through that file. The last test checks that the shipped Tessarine.conf and the built-in
 * defaults give the same values.
 */
#include "app_version.h"
#include "core/about_window.h"
#include "core/app_settings.h"
#include "core/candr_reference_window.h"
#include "core_windows_fixture.h"
#include "platform/files/launcher.h"
#include "platform/files/line_file.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tessarine::core {
namespace {

// Adds a settings writer and a label lookup to the core window fixture. Tests that need a launch
// to fail make a local LaunchRecorder and check that one, so their checks expect the most recently
// made recorder to receive the calls.
class AboutWindowsTest : public testing::CoreWindowsTest {
protected:
    // Opening WriteOnly truncates, so each call replaces the whole file rather than adding to it.
    void writeSettings(const QStringList& lines)
    {
        QFile conf(file(u"Tessarine.conf"_s));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(lines.join(u'\n').toUtf8());
    }
    // findChild searches all descendants, not only direct children, and matches on objectName.
    static QString labelText(QWidget& window, const char* name)
    {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // Member recorders catch launches and boxes for tests that do not make their own.
    ui::MessageRecorder m_messages;
    files::LaunchRecorder m_launches;
};

TEST_F(AboutWindowsTest, TheAboutWindowShowsTitleVersionAndWarning)
{
    AboutWindow about;
    EXPECT_EQ(about.objectName(), u"frmAbout"_s);
    EXPECT_EQ(about.windowTitle(), u"About Tessarine"_s);
    EXPECT_EQ(labelText(about, "lblTitle"), u"Tessarine"_s);
    EXPECT_EQ(labelText(about, "lblVersion"),
              u"Version %1.%2.%3"_s.arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    EXPECT_EQ(labelText(about, "lblDescription"),
              u"Your gun collection management and enjoyment software."_s);
    EXPECT_EQ(labelText(about, "lblDisclaimer"),
              u"Warning:  Do not use for ATF recordkeeping without prior ATF Approval."_s);
    EXPECT_EQ(about.findChild<QAbstractButton*>(u"cmdSysInfo"_s)->text(), u"&System Info..."_s);
    // Only the file name is compared, so the folder the help file is looked up in does not matter.
    EXPECT_EQ(QFileInfo(ui::HelpService::helpFile()).fileName(), u"TARVEX.chm"_s);
    // The window is shown first; otherwise isVisible would already be false before the click and
    // the check below would prove nothing.
    about.show();
    about.findChild<QAbstractButton*>(u"cmdOK"_s)->click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindowsTest, SystemInfoStartsTheConfiguredToolOrSaysItIsUnavailable)
{
    // Three cases: a command that starts is recorded and shows nothing; the same command failing
    // to start is still recorded and shows the unavailable box; an empty command launches nothing
    // and shows the box even though the launcher would have succeeded.
    const struct {
        const char* command;
        bool starts;
        bool message;
    } cases[] = {{"/opt/tools/sysinfo --summary", true, false},
                 {"/opt/tools/sysinfo --summary", false, true},
                 {"", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // An empty command gives the line "Command=" with no value.
        writeSettings({u"[SystemInfo]"_s, u"Command="_s + QString::fromLatin1(c.command)});
        // Fresh recorders for each case keep earlier cases' launches and boxes out of this case's
        // checks.
        files::LaunchRecorder launches;
        launches.setSucceeds(c.starts);
        ui::MessageRecorder messages;
        AboutWindow about;
        about.findChild<QAbstractButton*>(u"cmdSysInfo"_s)->click();
        // For the empty command c.command[0] is the terminating zero, so that case expects no
        // launch at all.
        EXPECT_EQ(launches.commands(),
                  c.command[0] ? QStringList{QString::fromLatin1(c.command)} : QStringList());
        if (c.message) {
            // ASSERT rather than EXPECT, so shown()[0] below is never read from an empty list.
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text,
                      u"System Information Is Unavailable At This Time"_s);
            EXPECT_EQ(messages.shown()[0].title, u"TARVEX System Info Error"_s);
        } else {
            EXPECT_EQ(messages.texts(), QStringList());
        }
    }
}

TEST_F(AboutWindowsTest, TheReferenceWindowKeepsItsShortcutFilesWhileOpen)
{
    writeSettings({u"[Links]"_s, u"Target1=https://one.example/list"_s,
                   u"Target2=https://two.example/"_s, u"Target3=https://three.example/"_s,
                   u"Target4=https://four.example/"_s, u"SiteName4=Four Collectors"_s,
                   u"Target5=https://five.example/"_s});
    const QStringList targets = {u"https://one.example/list"_s, u"https://two.example/"_s,
                                 u"https://three.example/"_s, u"https://four.example/"_s,
                                 u"https://five.example/"_s};
    // A stale TEMP3.URL must be overwritten, not kept or appended to.
    files::writeLines(file(u"TEMP3.URL"_s), {u"left over"_s});
    // Held by pointer and closed explicitly, so the file checks after close() show that the
    // shortcuts are removed on closing while the object still exists.
    auto reference = std::make_unique<CandRReferenceWindow>();
    reference->show();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        QFile shortcut(file(u"TEMP%1.URL"_s.arg(n)));
        ASSERT_TRUE(shortcut.open(QIODevice::ReadOnly));
        EXPECT_EQ(shortcut.readAll(),
                  QByteArray("[InternetShortcut]\r\nURL=" + targets.at(n - 1).toLatin1() + "\r\n"));
    }
    EXPECT_EQ(reference->windowTitle(), u" Tessarine About C&R Licenses"_s);
    // Labels count from 0 while the Target keys count from 1: lblURL_3 belongs to Target4, which
    // is why it carries SiteName4.
    EXPECT_EQ(labelText(*reference, "lblURL_3"), u"Four Collectors Home Page"_s);
    EXPECT_TRUE(reference->findChild<QLabel*>(u"lblURL_1"_s)->isHidden());
    EXPECT_EQ(labelText(*reference, "Label1"), u"C and R References"_s);
    EXPECT_EQ(labelText(*reference, "Label2"), u"Some Related Web Sites"_s);
    EXPECT_TRUE(
        reference->findChild<QPlainTextEdit*>(u"Text1"_s)
            ->toPlainText()
            .startsWith(
                u"\"The sole intent and purpose of the collector's license is to enable a firearms "
                u"collector to\nobtain a curio or relic from outside his or her State of "
                u"residence.\"\n\n"
                u"Federal Firearms Regulations Reference Guide"_s));

    // With one shortcut already gone, closing must still remove the rest and raise no message.
    ASSERT_TRUE(QFile::remove(file(u"TEMP2.URL"_s)));
    reference->close();
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(QFile::exists(file(u"TEMP%1.URL"_s.arg(n)))) << n;
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(AboutWindowsTest, AClickedLinkOpensItsPageAndTurnsPurpleEvenWhenNothingOpens)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        files::LaunchRecorder launches;
        launches.setSucceeds(opens);
        CandRReferenceWindow reference;
        reference.show();
        auto* link = reference.findChild<QLabel*>(u"lblURL_4"_s);
        // Unvisited links are pure blue; the clicked one must turn (125, 2, 113) whether or not
        // the launch succeeds, and lblURL_0 must stay blue, so only the clicked label is
        // recoloured.
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QTest::mouseClick(link, Qt::LeftButton);
        // linkTarget takes the label's zero-based index; the last test in this file ties index 4
        // to the key Target5.
        EXPECT_EQ(launches.addresses(), QStringList{AppSettings::linkTarget(4)});
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(125, 2, 113));
        EXPECT_EQ(
            reference.findChild<QLabel*>(u"lblURL_0"_s)->palette().color(QPalette::WindowText),
            QColor(0, 0, 255));
        reference.close();
    }
}

// A shortcut file that cannot be written (a folder in its place) leaves the window opening
// and that link opening nothing.
TEST_F(AboutWindowsTest, WithoutItsShortcutFileALinkOpensNothing)
{
    // lblURL_0's shortcut is TEMP1.URL; a directory of that name makes writing it fail while the
    // other four are still written.
    ASSERT_TRUE(QDir(folder()).mkdir(u"TEMP1.URL"_s));
    CandRReferenceWindow reference;
    reference.show();
    EXPECT_TRUE(QFile::exists(file(u"TEMP2.URL"_s)));
    QTest::mouseClick(reference.findChild<QLabel*>(u"lblURL_0"_s), Qt::LeftButton);
    EXPECT_EQ(m_launches.addresses(), QStringList());
    // lblURL_2 reads TEMP3.URL, which was written, so it opens linkTarget(2).
    QTest::mouseClick(reference.findChild<QLabel*>(u"lblURL_2"_s), Qt::LeftButton);
    EXPECT_EQ(m_launches.addresses(), QStringList{AppSettings::linkTarget(2)});
    reference.close();
    // Closing still removes the shortcuts that were written.
    EXPECT_FALSE(QFile::exists(file(u"TEMP2.URL"_s)));
    EXPECT_EQ(m_messages.texts(), QStringList());
}

TEST_F(AboutWindowsTest, TheLinksTakeThePointerImageWhenItLoads)
{
    {
        CandRReferenceWindow reference;
        EXPECT_EQ(reference.findChild<QLabel*>(u"lblURL_0"_s)->cursor().shape(),
                  Qt::PointingHandCursor);
        reference.close();
    }
    // With Point02.ico in the program folder the links get a bitmap cursor instead of the standard
    // pointing hand.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(kProgramFolderAssets) + u"/Point02.ico"_s,
                            file(u"Point02.ico"_s)));
    CandRReferenceWindow reference;
    EXPECT_EQ(reference.findChild<QLabel*>(u"lblURL_2"_s)->cursor().shape(), Qt::BitmapCursor);
    reference.close();
}

// The launcher opens only web pages, whatever a shortcut file was changed to name.
TEST_F(AboutWindowsTest, AShortcutOpensOnlyAWebAddress)
{
    // The lower-case key is still read; a file URL, a bare path and a URL outside the
    // [InternetShortcut] section all open nothing. The return value is true exactly when an
    // address was launched.
    const std::pair<QStringList, QString> cases[] = {
        {{u"[InternetShortcut]"_s, u"URL=https://a.example/x"_s}, u"https://a.example/x"_s},
        {{u"[InternetShortcut]"_s, u"url=http://b.example/"_s}, u"http://b.example/"_s},
        {{u"[InternetShortcut]"_s, u"URL=file:///bin/sh"_s}, QString()},
        {{u"[InternetShortcut]"_s, u"URL=/usr/bin/xterm"_s}, QString()},
        {{u"[Other]"_s, u"URL=https://c.example/"_s}, QString()},
    };
    for (const auto& [lines, opened] : cases) {
        SCOPED_TRACE(lines.join(u' ').toStdString());
        files::LaunchRecorder launches;
        // The same file is rewritten for each case, so only that case's lines are in it.
        files::writeLines(file(u"link.URL"_s), lines);
        EXPECT_EQ(files::Launcher::openInternetShortcut(file(u"link.URL"_s)), !opened.isEmpty());
        EXPECT_EQ(launches.addresses(), opened.isEmpty() ? QStringList() : QStringList{opened});
    }
    files::LaunchRecorder launches;
    EXPECT_FALSE(files::Launcher::openInternetShortcut(file(u"missing.URL"_s)));
}

// The shipped file and the values used without one must not drift apart.
TEST(ShippedSettings, TessarineConfHoldsTheDefaults)
{
    QTemporaryDir empty;
    // With an empty program folder there is no Tessarine.conf, so these calls return the built-in
    // defaults.
    files::ProgramFolder::set(empty.path());
    QStringList defaults;
    for (int index = 0; index < AppSettings::linkCount; ++index)
        defaults.append(AppSettings::linkTarget(index));
    defaults << AppSettings::collectorsSiteName() << AppSettings::systemInfoTool()
             << AppSettings::supportContact();

    ASSERT_TRUE(QFile::copy(QString::fromUtf8(kProgramFolderAssets) + u"/Tessarine.conf"_s,
                            QDir(empty.path()).filePath(u"Tessarine.conf"_s)));
    QSettings shipped(QDir(empty.path()).filePath(u"Tessarine.conf"_s), QSettings::IniFormat);
    // The shipped file must hold exactly these three groups.
    EXPECT_EQ(shipped.childGroups(), (QStringList{u"Links"_s, u"Support"_s, u"SystemInfo"_s}));
    QStringList read;
    // The same calls again, now with the shipped file in the program folder; equal lists mean
    // every key read restates its default.
    for (int index = 0; index < AppSettings::linkCount; ++index)
        read.append(AppSettings::linkTarget(index));
    read << AppSettings::collectorsSiteName() << AppSettings::systemInfoTool()
         << AppSettings::supportContact();
    EXPECT_EQ(read, defaults);
    // Ties index 4 to the key Target5, so linkTarget's index counts from 0 while the keys count
    // from 1.
    EXPECT_EQ(shipped.value(u"Links/Target5"_s).toString(), defaults.at(4));
    // Cleared before the temporary directory is deleted, so later code does not use a folder that
    // no longer exists.
    files::ProgramFolder::set({});
}

}
}
