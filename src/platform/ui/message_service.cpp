#include "platform/ui/message_service.h"

#include "platform/ui/window_use.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace tessarine::ui {

namespace {

MessageRecorder* s_recorder = nullptr;

MsgAnswer firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    }
    return MsgAnswer::Ok;
}

QMessageBox::StandardButtons standardButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer answerOf(int pressed)
{
    switch (pressed) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        return MsgAnswer::Ok;
    }
}

}

QString applicationTitle()
{
    return u"Tessarine"_s;
}

MsgAnswer msgBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    if (s_recorder) {
        s_recorder->m_shown.push_back({text, title, buttons, icon});
        // A box with one button asks nothing, so it leaves the script for the next question.
        if (buttons == MsgButtons::Ok || s_recorder->m_answers.empty())
            return firstButton(buttons);
        const MsgAnswer answer = s_recorder->m_answers.front();
        s_recorder->m_answers.erase(s_recorder->m_answers.begin());
        return answer;
    }
    // No parent: the box must outlive a window that is unloaded while it is open.
    // A label would draw the carriage return of a CR LF as a glyph of its own.
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s);
    // A window closed while the box is open stays until the code that opened the box goes on.
    const AllWindowsInUse held;
    QMessageBox box(boxIcon(icon), title, shown, standardButtons(buttons));
    return answerOf(box.exec());
}

MessageRecorder::MessageRecorder()
{
    m_previous = s_recorder;
    s_recorder = this;
}

MessageRecorder::~MessageRecorder()
{
    if (s_recorder == this)
        s_recorder = m_previous;
}

void MessageRecorder::answerNext(MsgAnswer answer)
{
    m_answers.push_back(answer);
}

QStringList MessageRecorder::texts() const
{
    QStringList texts;
    for (const ShownMessage& message : m_shown)
        texts.append(message.text);
    return texts;
}

}
