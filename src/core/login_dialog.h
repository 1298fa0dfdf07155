#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tessarine::data {
class Session;
}

namespace tessarine::core {

// The start-up's login: looks the typed pair up in the security database's Users rows and,
// on a match, gives the session the user's access level.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(data::Session& session);
    ~LoginDialog() override;

    // The one login dialog of the start-up, built on first use; null when it cannot be built.
    static LoginDialog* load(data::Session& session);
    // Unloads it; nothing happens when none is loaded.
    static void unload();

    bool succeeded() const { return m_loginSucceeded; }

private:
    void logIn();
    void cancel();
    void reject() override;

    data::Session& m_session;
    bool m_loginSucceeded = false;
    bool m_usersRead = false;
    std::optional<db::Connection> m_security;
    std::unique_ptr<db::Recordset> m_users;
    QLineEdit* m_userNameBox;
    QLineEdit* m_passwordBox;
};

}
