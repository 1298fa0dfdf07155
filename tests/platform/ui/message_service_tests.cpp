/*
 * `MessageRecorder` intercepts `msgBox`, records each box and answers questions from answers
 * queued with `answerNext`. Without a recorder, `msgBox` shows a modal `QMessageBox`, which the
 * second test reads and answers from a zero-delay timer.
 */
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessarine::ui::MessageRecorder;
using tessarine::ui::MsgAnswer;
using tessarine::ui::msgBox;
using tessarine::ui::MsgButtons;

TEST(MessageService, RecordsEveryBoxAndAnswersOnlyTheQuestionsFromTheScript)
{
    MessageRecorder recorder;
    // Queued answers go to questions in order; the plain box at the next line does not consume
    // one, so No still answers "Delete?".
    recorder.answerNext(MsgAnswer::No);
    recorder.answerNext(MsgAnswer::Cancel);

    EXPECT_EQ(msgBox(u"Error finding current person."_s), MsgAnswer::Ok);
    EXPECT_EQ(msgBox(u"Delete?"_s, u"TARVEX Notice"_s, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(msgBox(u"Save?"_s, u"Login"_s, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
    // With the queue empty, Yes/No answers Yes and OK/Cancel answers Ok.
    EXPECT_EQ(msgBox(u"Again?"_s, u"Login"_s, MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(msgBox(u"Go on?"_s, u"Login"_s, MsgButtons::OkCancel), MsgAnswer::Ok);

    ASSERT_EQ(recorder.shown().size(), 5u);
    // With no title given, the box carries the application title.
    EXPECT_EQ(recorder.shown()[0].title, u"Tessarine"_s);
    EXPECT_EQ(recorder.shown()[1].title, u"TARVEX Notice"_s);
    EXPECT_EQ(recorder.shown()[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(recorder.texts(),
              (QStringList{u"Error finding current person."_s, u"Delete?"_s, u"Save?"_s,
                           u"Again?"_s, u"Go on?"_s}));
}

TEST(MessageService, ShowsAQMessageBoxWithTheTitleTextAndButtons)
{
    QString title;
    QString text;
    QStringList buttons;
    // `msgBox` blocks until the box closes, so this timer fires inside the box's modal loop, while
    // the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text().remove(u'&'));
        box->button(QMessageBox::No)->click();
    });

    EXPECT_EQ(msgBox(u"Delete this item?"_s, tessarine::ui::applicationTitle(), MsgButtons::YesNo),
              MsgAnswer::No);
    EXPECT_EQ(title, u"Tessarine"_s);
    EXPECT_EQ(text, u"Delete this item?"_s);
    // Sorted because button order depends on the platform's style.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{u"No"_s, u"Yes"_s}));
}
