/*
 * Builds the Users dialog from a twips design table, then opens a connection of its own to the
 * security database with the Users rows sorted by userID. The recordset's moveComplete signal
 * drives showCurrentUser, so each move refills the boxes and the record counter. m_adding and
 * m_editing switch the window between browsing and editing. Add or Edit swap the button set and
 * enable the boxes, and Update or Cancel switch both back. Every key passes through one event
 * filter and is acted on only while browsing. Closing runs unload once, which drops the recordset
 * and then the connection.
 */
#include "core/user_admin_window.h"

#include "core/password_check.h"
#include "platform/ui/window_design.h"
#include "data/databases.h"
#include "data/session.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_control.h"
#include "platform/ui/pointer.h"
#include "platform/ui/step.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace tessarine::core {

namespace {

constexpr double designWidth = 7780;
constexpr double designHeight = 2720;
// The two bars stack at the bottom edge: picButtons starts at 2720 − 2·300 = 2120 and picStatBox
// at 2420, each 300 high.
constexpr double barHeight = 300;

// Controls on the window in its client area; the buttons in their bar's coordinates.
// clang-format off
constexpr ui::DesignPlace kDesign[] = {
    {u"Label1",          120,  120, 1800,  255},
    {u"lblEnabled",     1920,  120, 1500,  255},
    {u"lblLabels_0",     120,  480, 1815,  255},
    {u"txtFields_0",    2040,  480, 3375,  285},
    {u"lblLabels_1",     120,  820, 1815,  255},
    {u"txtFields_1",    2040,  820, 3375,  285},
    {u"lblLabels_2",     120, 1160, 1815,  255},
    {u"cmbAccessLevel", 2040, 1160, 3375,  315},
    {u"txtFields_2",    5520, 1160,  600,  285},
    {u"picButtons",        0, designHeight - 2 * barHeight, designWidth, barHeight},
    {u"cmdAdd",           59,    0, 1095,  300},
    {u"cmdUpdate",        59,    0, 1095,  300},
    {u"cmdEdit",        1213,    0, 1095,  300},
    {u"cmdCancel",      1213,    0, 1095,  300},
    {u"cmdDelete",      2367,    0, 1095,  300},
    {u"cmdRefresh",     3521,    0, 1095,  300},
    {u"cmdClose",       4675,    0, 1095,  300},
    {u"picStatBox",        0, designHeight - barHeight, designWidth, barHeight},
    {u"cmdFirst",          0,    0,  345,  300},
    {u"cmdPrevious",     345,    0,  345,  300},
    {u"lblStatus",       690,    0, 3360,  285},
    {u"cmdNext",        4050,    0,  345,  300},
    {u"cmdLast",        4395,    0,  345,  300},
};
// clang-format on

const QString passwordMask = u"********"_s;

// Runs one step of a command that reports its first failure and ends there.
bool reported(const auto& statement)
{
    // Only db::DbError is caught and shown; any other exception goes on to the caller. The result
    // is true only when the statement ran to its end.
    try {
        statement();
        return true;
    } catch (const db::DbError& e) {
        ui::msgBox(e.description());
        return false;
    }
}

}

void arrangeUsersStatusBar(ui::TwipsGeometry& geometry, double windowWidth)
{
    // Each change reads the stored rect, edits it and writes it back, so a later step reads what
    // an earlier one stored: cmdLast's left comes from cmdNext's new left.
    const auto set = [&](const QString& name, auto change) {
        ui::TwipsRect rect = geometry.rect(name);
        change(rect);
        geometry.set(name, rect);
    };
    // At the design width of 7780: label width 7780 − 1500 = 6280, cmdNext left 6280 + 700 = 6980,
    // cmdLast left 6980 + 340 = 7320, so cmdLast ends at 7665, inside the window.
    if (const double width = windowWidth - 1500; width >= 0)
        set(u"lblStatus"_s, [&](ui::TwipsRect& rect) { rect.width = float(width); });
    const double nextLeft = double(geometry.rect(u"lblStatus"_s).width) + 700;
    set(u"cmdNext"_s, [&](ui::TwipsRect& rect) { rect.left = float(nextLeft); });
    const double lastLeft = double(geometry.rect(u"cmdNext"_s).left) + 340;
    set(u"cmdLast"_s, [&](ui::TwipsRect& rect) { rect.left = float(lastLeft); });
}

UsersWindow::UsersWindow(const data::Session& session)
    : QDialog(nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_geometry(ui::designGeometry(kDesign))
{
    setObjectName(u"frmUsers"_s);
    setWindowTitle(u"Tessarine Users"_s);
    // The dialog keeps the design size in pixels; resizeEvent still re-places the status bar if
    // the width differs.
    setFixedSize(ui::twipsToPixels(designWidth), ui::twipsToPixels(designHeight));

    ui::namedControl<QLabel>(this, u"Label1", u"Security is currently "_s);
    m_securityLabel = ui::namedControl<QLabel>(this, u"lblEnabled");
    QFont emphasis = m_securityLabel->font();
    emphasis.setBold(true);
    emphasis.setItalic(true);
    m_securityLabel->setFont(emphasis);

    const QString captions[] = {u"User ID:"_s, u"Password:"_s, u"Access Level:"_s};
    for (int i = 0; i < 3; ++i) {
        ui::namedControl<QLabel>(this, QString(u"lblLabels_" + QString::number(i)), captions[i]);
        m_fieldBoxes[size_t(i)] =
            ui::namedControl<QLineEdit>(this, QString(u"txtFields_" + QString::number(i)));
    }
    m_fieldBoxes[1]->setEchoMode(QLineEdit::Password);
    m_fieldBoxes[1]->setStyleSheet(u"lineedit-password-character: 42"_s);
    // The hidden txtFields_2 holds the level as a number from 1 to 3. levelTyped and levelChosen
    // keep it and the combo in step, and updateUser stores it.
    m_fieldBoxes[2]->hide();
    m_levelList = ui::namedControl<QComboBox>(this, u"cmbAccessLevel");
    m_levelList->addItems({u"Read Only"_s, u"Read/Write"_s, u"Administrator"_s});
    // Index −1 shows no level until a row or a choice sets one.
    m_levelList->setCurrentIndex(-1);

    auto* buttons = ui::namedControl<QWidget>(this, u"picButtons");
    m_addButton = addButton(buttons, "cmdAdd", u"&Add"_s);
    m_updateButton = addButton(buttons, "cmdUpdate", u"&Update"_s);
    m_editButton = addButton(buttons, "cmdEdit", u"&Edit"_s);
    m_cancelButton = addButton(buttons, "cmdCancel", u"&Cancel"_s);
    m_deleteButton = addButton(buttons, "cmdDelete", u"&Delete"_s);
    m_refreshButton = addButton(buttons, "cmdRefresh", u"&Refresh"_s);
    m_closeButton = addButton(buttons, "cmdClose", u"&Close"_s);

    auto* status = ui::namedControl<QWidget>(this, u"picStatBox");
    m_firstButton = addButton(status, "cmdFirst", QString());
    m_previousButton = addButton(status, "cmdPrevious", QString());
    m_statusLabel = ui::namedControl<QLabel>(status, u"lblStatus");
    m_statusLabel->setFrameShape(QFrame::Box);
    m_statusLabel->setAutoFillBackground(true);
    QPalette white = m_statusLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_statusLabel->setPalette(white);
    m_nextButton = addButton(status, "cmdNext", QString());
    m_lastButton = addButton(status, "cmdLast", QString());
    m_firstButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_previousButton->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_nextButton->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_lastButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    connect(m_fieldBoxes[2], &QLineEdit::textChanged, this, &UsersWindow::levelTyped);
    connect(m_levelList, &QComboBox::activated, this, &UsersWindow::levelChosen);
    connect(m_addButton, &QPushButton::clicked, this, &UsersWindow::addUser);
    connect(m_editButton, &QPushButton::clicked, this, &UsersWindow::editUser);
    connect(m_updateButton, &QPushButton::clicked, this, &UsersWindow::updateUser);
    connect(m_cancelButton, &QPushButton::clicked, this, &UsersWindow::cancelEdit);
    connect(m_deleteButton, &QPushButton::clicked, this, &UsersWindow::deleteUser);
    connect(m_refreshButton, &QPushButton::clicked, this, &UsersWindow::refreshUsers);
    connect(m_closeButton, &QPushButton::clicked, this, &UsersWindow::closeWindow);
    connect(m_firstButton, &QPushButton::clicked, this, &UsersWindow::moveToFirst);
    connect(m_lastButton, &QPushButton::clicked, this, &UsersWindow::moveToLast);
    connect(m_nextButton, &QPushButton::clicked, this, &UsersWindow::moveToNext);
    connect(m_previousButton, &QPushButton::clicked, this, &UsersWindow::moveToPrevious);

    // The window sees every key before the control with the focus.
    installEventFilter(this);
    // This runs after every control is made, because only children that exist now get the filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // The status bar is laid out at the design width before the first placement; resizeEvent
    // repeats both steps on each resize.
    arrangeUsersStatusBar(m_geometry, designWidth);
    ui::placeNamedControls(*this, m_geometry);
    // The users are opened last, so every control exists even when loading fails, and exec then
    // refuses to show the window.
    openUsers();
}

UsersWindow::~UsersWindow() = default;

QPushButton* UsersWindow::addButton(QWidget* bar, const char* name, const QString& caption)
{
    auto* button = ui::namedControl<QPushButton>(bar, QString::fromLatin1(name), caption);
    // No button stands for Enter: the window has no default button.
    button->setAutoDefault(false);
    return button;
}

// moveComplete is connected before open, so any move the open makes already reaches
// showCurrentUser. On a DbError both handles are reset and m_loaded stays false. The security
// label and the browsing state are set in either case.
void UsersWindow::openUsers()
{
    try {
        m_connection =
            db::Connection::open(data::programFile(data::SecurityDatabaseName.toString()));
        m_users = std::make_unique<db::Recordset>();
        connect(m_users.get(), &db::Recordset::moveComplete, this, &UsersWindow::showCurrentUser);
        m_users->open(*m_connection,
                      u"select userID,password,accessLevel from Users Order by userID"_s);
        m_loaded = true;
    } catch (const db::DbError& e) {
        ui::msgBox(e.description());
        m_users.reset();
        m_connection.reset();
    }
    m_securityLabel->setText(m_session.securityEnabled() ? u"Enabled"_s : u"Disabled"_s);
    setFieldsEnabled(false);
    showButtonsForBrowsing(true);
}

int UsersWindow::exec()
{
    if (!m_loaded)
        return QDialog::Rejected;
    return QDialog::exec();
}

void UsersWindow::done(int result)
{
    // unload runs before the base class ends the dialog, so the recordset closes while the window
    // still exists.
    unload();
    QDialog::done(result);
}

void UsersWindow::unload()
{
    // Repeat calls do nothing, so unload runs its closing steps once however often done is called.
    if (m_unloaded)
        return;
    m_unloaded = true;
    ui::Pointer::normal();
    // Closing drops a change that neither Update nor Cancel ended.
    if (m_users && m_users->isOpen())
        ui::step([this] { m_users->close(); });
    m_users.reset();
    m_connection.reset();
}

bool UsersWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the focus widget first and its parents after it: it is seen once, there.
    if (event->type() == QEvent::KeyPress && watched == (focusWidget() ? focusWidget() : this))
        handleKey(*static_cast<QKeyEvent*>(event));
    // The event is always passed on and never consumed, so the control still receives the key
    // after handleKey.
    return QDialog::eventFilter(watched, event);
}

void UsersWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc is the window's own key (Close while browsing, nothing while adding or editing).
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void UsersWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At exactly the design width in pixels the layout uses 7780 itself, so pixel rounding does
    // not shift the bar away from what the constructor placed.
    const double windowWidth =
        width() == ui::twipsToPixels(designWidth) ? designWidth : ui::pixelsToTwips(width());
    arrangeUsersStatusBar(m_geometry, windowWidth);
    ui::placeNamedControls(*this, m_geometry);
}

void UsersWindow::handleKey(const QKeyEvent& key)
{
    // While a row is added or edited, no key moves the row or closes the window.
    if (m_adding || m_editing)
        return;
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Only Ctrl with neither Shift nor Alt counts: Ctrl+Up goes to the first row, but
    // Ctrl+Shift+Up moves one row back, like Up.
    const bool ctrlAlone = held == Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Escape:
        closeWindow();
        break;
    case Qt::Key_Home:
        moveToFirst();
        break;
    case Qt::Key_End:
        moveToLast();
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        ctrlAlone ? moveToFirst() : moveToPrevious();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        ctrlAlone ? moveToLast() : moveToNext();
        break;
    default:
        break;
    }
}

void UsersWindow::showCurrentUser()
{
    showRow();
    // The counter shows the recordset's absolute position of the current row.
    m_statusLabel->setText(u"Record: "_s + QString::number(m_users->absolutePosition()));
}

void UsersWindow::showRow()
{
    db::Value userID;
    db::Value password;
    db::Value level;
    // Fields read before a failing read keep their values and those after it stay empty. With no
    // current row all three stay empty, so every box is cleared.
    try {
        userID = m_users->field(u"userID"_s);
        password = m_users->field(u"password"_s);
        level = m_users->field(u"accessLevel"_s);
    } catch (const db::DbError&) {
        // No current row: the boxes show nothing.
    }
    m_fieldBoxes[0]->setText(userID.toString());
    // The stored form stays out of the box; the mask says only that there is one.
    m_fieldBoxes[1]->clear();
    // A stored password shows only as the mask placeholder; an empty one shows no placeholder.
    m_fieldBoxes[1]->setPlaceholderText(password.toString().isEmpty() ? QString() : passwordMask);
    m_fieldBoxes[2]->setText(level.toString());
}

void UsersWindow::showButtonsForBrowsing(bool browsing)
{
    // cmdAdd shares its place with cmdUpdate, and cmdEdit shares its place with cmdCancel, so one
    // of each pair shows at a time. The move buttons are disabled while a row is edited.
    for (QPushButton* button :
         {m_addButton, m_editButton, m_deleteButton, m_closeButton, m_refreshButton})
        button->setVisible(browsing);
    m_updateButton->setVisible(!browsing);
    m_cancelButton->setVisible(!browsing);
    for (QPushButton* button : {m_nextButton, m_firstButton, m_lastButton, m_previousButton})
        button->setEnabled(browsing);
}

void UsersWindow::setFieldsEnabled(bool enabled)
{
    // The hidden level box is left alone; the level is only entered through the combo.
    m_fieldBoxes[0]->setEnabled(enabled);
    m_fieldBoxes[1]->setEnabled(enabled);
    m_levelList->setEnabled(enabled);
}

void UsersWindow::levelTyped()
{
    const QString text = m_fieldBoxes[2]->text();
    // m_levelFromList stops the echo when levelChosen wrote the text itself.
    if (text.isEmpty() || m_levelFromList)
        return;
    const int level = text.toInt();
    // "2" selects index 1 (Read/Write); "0" or "7" clear the selection.
    m_levelList->setCurrentIndex(level >= 1 && level <= 3 ? level - 1 : -1);
}

void UsersWindow::levelChosen()
{
    m_levelFromList = true;
    // With nothing chosen the index is −1, so "0" is written; updateUser turns it into level 1.
    m_fieldBoxes[2]->setText(QString::number(m_levelList->currentIndex() + 1));
    m_levelFromList = false;
}

void UsersWindow::addUser()
{
    if (!m_session.isAdministrator())
        return;
    // A bookmark is taken only when there are rows, so that Cancel can return to that row. If
    // addNew fails, the error is shown and the window stays in browsing.
    if (!reported([this] {
            if (m_users->recordCount() > 0)
                m_bookmarkBeforeAdding = m_users->bookmark();
            m_users->addNew();
        }))
        return;
    m_statusLabel->setText(u"Add record"_s);
    m_adding = true;
    showButtonsForBrowsing(false);
    setFieldsEnabled(true);
}

void UsersWindow::editUser()
{
    // Edit touches no recordset; the row changes only at Update.
    if (!m_session.isAdministrator())
        return;
    m_statusLabel->setText(u"Edit record"_s);
    m_editing = true;
    showButtonsForBrowsing(false);
    setFieldsEnabled(true);
}

void UsersWindow::updateUser()
{
    // A user who is not an administrator cannot store anything: Update ends like Cancel.
    if (!m_session.isAdministrator()) {
        cancelEdit();
        return;
    }
    // A failing step drops the row's change without a word; the next steps still run.
    const auto orCancel = [this](const auto& statement) {
        ui::onRunTimeError(statement, [this](const std::exception& e) {
            ui::noteSkippedStep(e);
            ui::step([this] { m_users->cancelUpdate(); });
        });
    };
    // Copies the combo into the hidden box, so the level stored is the one the list shows.
    levelChosen();
    orCancel([this] {
        db::Recordset& users = *m_users;
        users.setField(u"userID"_s, db::Value(m_fieldBoxes[0]->text()));
        // A new account gets the box's text, empty included, so it can log in with what was
        // typed; on Edit an empty box keeps the stored password and a typed one replaces it.
        if (const QString typed = m_fieldBoxes[1]->text(); m_adding || !typed.isEmpty())
            users.setField(u"password"_s, db::Value(passwordStoredForm(typed)));
        // No level chosen (an empty list at opening) gives the least one, never 0.
        const int level = m_fieldBoxes[2]->text().toInt();
        // "0" or "4" stores 1, and "3" stores 3.
        users.setField(u"accessLevel"_s, db::Value(level >= 1 && level <= 3 ? level : 1));
        users.update();
    });
    if (m_adding)
        orCancel([this] { m_users->moveLast(); });
    m_editing = false;
    m_adding = false;
    showButtonsForBrowsing(true);
    setFieldsEnabled(false);
    // The boxes are refilled from the row, which also clears any typed password.
    showRow();
}

void UsersWindow::cancelEdit()
{
    showButtonsForBrowsing(true);
    m_editing = false;
    m_adding = false;
    // Each step runs on its own, so a failing cancelUpdate does not stop the return to browsing.
    ui::step([this] { m_users->cancelUpdate(); });
    showRow();
    // A positive bookmark returns to the row current at Add; otherwise the view goes to the first
    // row. This also runs when Cancel ends an Edit.
    if (m_bookmarkBeforeAdding > 0)
        ui::step([this] { m_users->setBookmark(m_bookmarkBeforeAdding); });
    else
        ui::step([this] { m_users->moveFirst(); });
    setFieldsEnabled(false);
}

void UsersWindow::deleteUser()
{
    if (!m_session.isAdministrator())
        return;
    reported([this] {
        db::Recordset& users = *m_users;
        // After a delete the view moves on to the next row, or back to the last one when the
        // deleted row was the last, so it never rests on eof.
        users.deleteCurrent();
        users.moveNext();
        if (users.eof())
            users.moveLast();
    });
}

void UsersWindow::refreshUsers()
{
    // requery reads the Users rows from the database again.
    reported([this] { m_users->requery(); });
}

void UsersWindow::closeWindow()
{
    // On a visible QDialog, close() rejects it, which runs done and so unload.
    close();
}

void UsersWindow::moveToFirst()
{
    reported([this] { m_users->moveFirst(); });
}

void UsersWindow::moveToLast()
{
    reported([this] { m_users->moveLast(); });
}

void UsersWindow::moveToNext()
{
    reported([this] {
        db::Recordset& users = *m_users;
        // At eof nothing moves. Stepping past the last row beeps and returns to it, so the view
        // stays on a row while any exist.
        if (users.eof())
            return;
        users.moveNext();
        if (users.eof() && users.recordCount() > 0) {
            QApplication::beep();
            users.moveLast();
        }
    });
}

void UsersWindow::moveToPrevious()
{
    reported([this] {
        db::Recordset& users = *m_users;
        // At bof nothing moves. Stepping before the first row beeps and returns to it, as
        // moveToNext does at the end.
        if (users.bof())
            return;
        users.movePrevious();
        if (users.bof() && users.recordCount() > 0) {
            QApplication::beep();
            users.moveFirst();
        }
    });
}

}
