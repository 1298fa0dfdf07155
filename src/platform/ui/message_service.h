#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessarine::ui {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The application's title; every box without a title of its own shows it.
QString applicationTitle();

// Shows a modal message box and returns the button pressed. Every box of the system goes
// through here so tests can read what was shown and answer questions.
MsgAnswer msgBox(const QString& text, const QString& title = applicationTitle(),
                 MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

struct ShownMessage {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

// While one exists (the newest, when they nest), msgBox shows nothing: it records each box and
// answers from the script (the first button of the box when the script is used up). A box with only
// OK asks nothing and takes no answer from the script.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answerNext(MsgAnswer answer);
    const std::vector<ShownMessage>& shown() const { return m_shown; }
    QStringList texts() const;

private:
    friend MsgAnswer msgBox(const QString&, const QString&, MsgButtons, MsgIcon);
    std::vector<ShownMessage> m_shown;
    std::vector<MsgAnswer> m_answers;
    // A nested recorder hands recording back when it goes.
    MessageRecorder* m_previous = nullptr;
};

}
