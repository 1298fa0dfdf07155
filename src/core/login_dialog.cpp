/*
 * Builds the start-up's login dialog, reads the security database's Users rows once while it is
 * built, and on OK walks those rows for one whose userID and password match what was typed. A
 * match gives the session that row's access level, marks the login as succeeded and hides the
 * dialog; a matched row still holding its password as typed is then rewritten with its hash. The
 * dialog is kept as one registered window under frmLogin and is reached through load and unload.
 * Cancel, Esc and the close button all hide it with succeeded() false.
 */
#include "core/login_dialog.h"

#include "core/password_check.h"
#include "data/database_problems.h"
#include "data/databases.h"
#include "data/session.h"
#include "platform/ui/message_service.h"
#include "platform/ui/step.h"
#include "platform/ui/twips_geometry.h"
#include "platform/ui/window_registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessarine::core {

namespace {

// The registry name under which load finds or builds the one dialog and unload removes it.
const QString windowName = QStringLiteral("frmLogin");

// The current row, which matched with the password typed, is stored with the password's hash
// when it held the password as typed. A security database that cannot take it keeps the row as
// it was, to be stored so at a later login: the login does not fail for it, and nothing the
// user did is lost.
void storeTypedPasswordAsHash(db::Recordset& users, const QString& typed)
{
    // Failures in either step are only noted and never passed on, so a login that has already
    // matched stands.
    const auto logOnly = [](const std::exception& e) { ui::noteSkippedStep(e); };
    // When this step goes through, the row is stored with its hash and nothing else is needed.
    if (ui::onRunTimeError(
            [&] {
                users.setField(QStringLiteral("password"), db::Value(passwordStoredForm(typed)));
                users.update();
            },
            logOnly))
        return;
    // Discards the field set above, so the row keeps its as-typed password and is tried again at a
    // later login.
    ui::onRunTimeError([&] { users.cancelUpdate(); }, logOnly);
}

}

// No parent, and a title bar with only a close button: CustomizeWindowHint leaves out the minimise
// and maximise buttons.
LoginDialog::LoginDialog(data::Session& session)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral(" Login"));
    // Sizes are given in twips (3760 × 1550) and converted to pixels for the screen.
    setMinimumSize(ui::twipsToPixels(3760), ui::twipsToPixels(1550));

    auto* lblUser = new QLabel(QStringLiteral("&User Name:"), this);
    lblUser->setObjectName(QStringLiteral("lblLabels_0"));
    m_userNameBox = new QLineEdit(this);
    m_userNameBox->setObjectName(QStringLiteral("txtUserName"));
    // The & in the label text makes Alt+U move the focus to this buddy box; Alt+P does the same
    // for the password box.
    lblUser->setBuddy(m_userNameBox);

    auto* lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblLabels_1"));
    m_passwordBox = new QLineEdit(this);
    m_passwordBox->setObjectName(QStringLiteral("txtPassword"));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    lblPassword->setBuddy(m_passwordBox);

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter in either box, which runs logIn.
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &LoginDialog::logIn);
    connect(cmdCancel, &QPushButton::clicked, this, &LoginDialog::cancel);

    auto* fields = new QFormLayout;
    fields->addRow(lblUser, m_userNameBox);
    fields->addRow(lblPassword, m_passwordBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The rows are read once here; a database that cannot be read leaves none to match.
    m_usersRead = ui::step([this] {
        // The connection is kept in m_security for the dialog's life because the rows in m_users
        // are read and updated through it.
        m_security = db::Connection::open(data::programFile(data::SecurityDatabaseName.toString()));
        auto users = std::make_unique<db::Recordset>();
        users->open(
            *m_security,
            QStringLiteral("select userID,password,accessLevel from Users Order by userID"));
        m_users = std::move(users);
    });
}

// The rows are closed before the connection they were opened on, and m_users is reset before
// m_security for the same reason.
LoginDialog::~LoginDialog()
{
    ui::step([this] {
        if (m_users && m_users->isOpen())
            m_users->close();
    });
    m_users.reset();
    m_security.reset();
}

// Gives null when the registry returns no window, or returns one that is not a LoginDialog.
LoginDialog* LoginDialog::load(data::Session& session)
{
    return dynamic_cast<LoginDialog*>(
        ui::WindowRegistry::window(windowName, [&session] { return new LoginDialog(session); }));
}

void LoginDialog::unload()
{
    ui::WindowRegistry::unload(windowName);
}

void LoginDialog::logIn()
{
    // Each attempt starts out failed, so a refusal never leaves an earlier success standing.
    m_loginSucceeded = false;
    const QString userName = m_userNameBox->text();
    const QString password = m_passwordBox->text();
    ui::step([&] {
        if (!m_users || m_users->recordCount() == 0)
            return;
        db::Recordset& users = *m_users;
        users.moveFirst();
        // Walks by the record count with moveNext, starting from the first row each time.
        for (int i = 0, count = users.recordCount(); i < count; ++i, users.moveNext()) {
            const db::Value storedUser = users.field(QStringLiteral("userID"));
            const db::Value storedPassword = users.field(QStringLiteral("password"));
            // A row missing either value can never match and is skipped.
            if (storedUser.isNull() || storedPassword.isNull())
                continue;
            // The user name must match exactly, case included, and the password is then checked in
            // whichever stored form the row holds.
            if (storedUser.toString() != userName
                || !passwordMatches(storedPassword.toString(), password))
                continue;
            m_session.setAccessLevel(
                data::accessLevelFromStored(users.field(QStringLiteral("accessLevel"))));
            m_loginSucceeded = true;
            hide();
            // The cursor still sits on the matched row, which is the row storeTypedPasswordAsHash
            // rewrites.
            if (isStoredAsTyped(storedPassword.toString()))
                storeTypedPasswordAsHash(users, password);
            // The first matching row wins; later rows with the same userID are not consulted.
            return;
        }
    });
    if (m_loginSucceeded)
        return;
    // No pair can match in a security database that could not be read: the refusal says why.
    const QString note = m_usersRead ? QString() : data::securityDatabaseNote();
    ui::msgBox(QStringLiteral("Invalid UserID/Password combination, try again!") + note,
               QStringLiteral("Login"));
    // The focus returns to the password with its text selected, so the next try overwrites it.
    m_passwordBox->setFocus();
    m_passwordBox->selectAll();
}

void LoginDialog::cancel()
{
    m_loginSucceeded = false;
    hide();
}

void LoginDialog::reject()
{
    // Esc and the close button both arrive here, so both count as a cancel.
    cancel();
}

}
