// The preview used by keyboard alone: what each key does, wherever the focus is in it.
#include "platform/report/preview_window.h"

#include "platform/report/report_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessarine::report;
using namespace tessarine::report::testing;

namespace {

// Each test starts with the framed report's preview open and active, so key clicks sent to the
// focus widget reach it; TearDown closes it again.
class PreviewKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Report report = framedReport();
        report.name = u"rptPreviewKeysTest"_s;
        report.windowSize = QSize(12700, 9780);
        // Three pages.
        window = PreviewWindow::showReport(report, namedRows(25));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void TearDown() override
    {
        if (window)
            window->close();
        // Runs pending deleteLater deletions now, so nothing of this test's window lingers into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The tool buttons of every toolbar in action order; tests pick them by index, e.g. 3 is First
    // Page and 6 Last Page, as the Tab order test lists them.
    QList<QToolButton*> toolButtons() const
    {
        QList<QToolButton*> buttons;
        for (const QToolBar* tools : window->findChildren<QToolBar*>())
            for (QAction* a : tools->actions())
                if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a)))
                    buttons.append(button);
        return buttons;
    }

    // Sends the key to whatever has the focus, so the tests go through the window's real focus
    // handling.
    static void press(QKeyCombination key)
    {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }

    // From the pages, once the window is active again after a dialog.
    void pressOnPages(QKeyCombination key)
    {
        // A dialog that just closed can leave the window inactive, so it is activated and the
        // pages take the focus before the key.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->preview()->setFocus(Qt::OtherFocusReason);
        press(key);
    }

    // Presses the key on the pages and acts on the first dialog of the kind once it shows (a
    // mnemonic presses its button a moment after the key); true when one showed within five
    // seconds.
    template <class Dialog>
    bool pressForDialog(QKeyCombination key, std::function<void(Dialog*)> act)
    {
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                    // Stopped before act, which closes the dialog, so act runs only once.
                    poll.stop();
                    shown = true;
                    act(dialog);
                    return;
                }
            }
        });
        // The timer starts before the key: if the dialog runs its own event loop, the press
        // returns only once the dialog closes, so the poll must already be running to fire inside
        // that loop. Polling every 10 ms also catches a mnemonic's later press.
        poll.start(10);
        pressOnPages(key);
        return QTest::qWaitFor([&] { return shown; }, 5000);
    }

    // Becomes null if the window is deleted, which TearDown checks before closing it.
    QPointer<PreviewWindow> window;
};

TEST_F(PreviewKeysTest, PageKeysTurnToTheFirstLastPreviousAndNextPageWhereverTheFocusIs)
{
    struct Case {
        QKeyCombination key;
        int from;
        int to;
    };
    // Home and End go to the first and last page with or without Ctrl; PageDown on the last page
    // and PageUp on the first leave the page as it is.
    const Case cases[] = {
        {Qt::Key_Home, 2, 1},     {QKeyCombination(Qt::ControlModifier, Qt::Key_Home), 3, 1},
        {Qt::Key_End, 1, 3},      {QKeyCombination(Qt::ControlModifier, Qt::Key_End), 2, 3},
        {Qt::Key_PageDown, 1, 2}, {Qt::Key_PageDown, 3, 3},
        {Qt::Key_PageUp, 3, 2},   {Qt::Key_PageUp, 1, 1},
    };
    PageView* pages = window->preview();
    EXPECT_EQ(QApplication::focusWidget(), pages) << "the pages take the keys first";
    // Every case runs twice, with the pages focused and with the First Page button focused, so the
    // page keys work from the commands too.
    for (QWidget* focus :
         {static_cast<QWidget*>(pages), static_cast<QWidget*>(toolButtons().value(3))}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QKeySequence(c.key).toString().toStdString() + " from page "
                         + std::to_string(c.from));
            focus->setFocus(Qt::TabFocusReason);
            // The page is set after the focus moves so each case starts from c.from.
            pages->setCurrentPage(c.from);
            press(c.key);
            EXPECT_EQ(pages->currentPage(), c.to);
        }
    }
}

// Tab walks the commands in their order and then the pages; F10 goes to the first command
// and back to the pages, as to a menu bar.
TEST_F(PreviewKeysTest, EveryCommandTakesTheFocusByTabAndF10)
{
    const QList<QToolButton*> buttons = toolButtons();
    ASSERT_GE(buttons.size(), 11);
    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), buttons.first());
    QStringList reached;
    // One Tab per command records each command's text; after the last, the focus must be back on
    // the pages.
    for (int i = 0; i < buttons.size(); ++i) {
        reached.append(static_cast<QToolButton*>(QApplication::focusWidget())->text());
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), window->preview());
    EXPECT_EQ(reached,
              (QStringList{u"Close"_s, u"&Print"_s, u"&Save as PDF"_s, u"First Page"_s,
                           u"Previous Page"_s, u"Next Page"_s, u"Last Page"_s, u"Zoom In"_s,
                           u"Zoom Out"_s, u"Fit Width"_s, u"Whole Page"_s}));
    press(Qt::Key_F10);
    press(Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), window->preview());

    // Space presses the command that has the focus.
    buttons.value(6)->setFocus(Qt::TabFocusReason);
    // Button 6 is Last Page, so Space turns to page 3.
    press(Qt::Key_Space);
    EXPECT_EQ(window->preview()->currentPage(), 3);
}

TEST_F(PreviewKeysTest, PrintAndSaveAsPdfOpenTheirDialogsByTheirKeysAndMnemonics)
{
    // Ctrl+P and Alt+P, the mnemonic of &Print, must both open the print dialog; reject then
    // closes it without printing.
    const QKeyCombination printing[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_P),
                                        QKeyCombination(Qt::AltModifier, Qt::Key_P)};
    for (const QKeyCombination key : printing) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        EXPECT_TRUE(
            pressForDialog<QPrintDialog>(key, [](QPrintDialog* dialog) { dialog->reject(); }));
    }

    QTemporaryDir folder;
    const QKeyCombination saving[] = {QKeyCombination(Qt::ControlModifier, Qt::Key_S),
                                      QKeyCombination(Qt::AltModifier, Qt::Key_S)};
    for (const QKeyCombination key : saving) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // A file per key, named from the key's text without '+', e.g. Ctrl+S gives CtrlS.pdf, so
        // each key's save is checked on its own file.
        const QString pdf =
            QDir(folder.path()).filePath(QKeySequence(key).toString().remove(u'+') + u".pdf"_s);
        EXPECT_TRUE(pressForDialog<QFileDialog>(key, [&](QFileDialog* dialog) {
            dialog->selectFile(pdf);
            // accept is called through QDialog, where it is public; being virtual, the file
            // dialog's own accept still runs.
            static_cast<QDialog*>(dialog)->accept();
        }));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
    }
    // Neither dialog closes the preview.
    EXPECT_TRUE(window->isVisible());
}

}
