#pragma once

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/twips_geometry.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessarine::data {
class Session;
}

namespace tessarine::core {

// The status bar's layout for a window width in twips: the status label widens with the
// window and the two last buttons follow it. A step whose width would be negative is passed
// over and the next one runs on the value left.
void arrangeUsersStatusBar(ui::TwipsGeometry& geometry, double windowWidth);

// The administrator's window "frmUsers" over the security database's Users rows, one row at
// a time on a connection of its own. A stored password is never put in the password box:
// the box shows only what is typed, and a typed one is stored as an Argon2id string.
class UsersWindow : public QDialog {
    Q_OBJECT
public:
    explicit UsersWindow(const data::Session& session);
    ~UsersWindow() override;

    // Shows the window modally; a security database that could not be read was reported at
    // load and the window does not open.
    int exec() override;
    void done(int result) override;

    const ui::TwipsGeometry& controlGeometry() const { return m_geometry; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* addButton(QWidget* bar, const char* name, const QString& caption);

    void openUsers();
    void unload();
    void handleKey(const QKeyEvent& key);
    void showCurrentUser();
    void showRow();
    // Add, Edit, Delete, Refresh, Close and the moves while browsing; Update and Cancel while
    // a row is edited.
    void showButtonsForBrowsing(bool browsing);
    void setFieldsEnabled(bool enabled);
    void levelTyped();
    void levelChosen();
    void addUser();
    void editUser();
    void updateUser();
    void cancelEdit();
    void deleteUser();
    void refreshUsers();
    void closeWindow();
    void moveToFirst();
    void moveToLast();
    void moveToNext();
    void moveToPrevious();

    const data::Session& m_session;
    ui::TwipsGeometry m_geometry;
    std::optional<db::Connection> m_connection;
    std::unique_ptr<db::Recordset> m_users;
    bool m_loaded = false;
    bool m_unloaded = false;

    bool m_editing = false;
    bool m_adding = false;
    db::Recordset::Bookmark m_bookmarkBeforeAdding = 0;
    bool m_levelFromList = false;

    QLabel* m_securityLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    std::array<QLineEdit*, 3> m_fieldBoxes{};
    QComboBox* m_levelList = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_updateButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_firstButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_lastButton = nullptr;
};

}
