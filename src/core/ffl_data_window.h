#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tessarine::ui {
class NullableDatePicker;
}

namespace tessarine::data {
class Session;
}

namespace tessarine::core {

// The modeless window "frmFFLDataEntry" in which the collector keeps the session's licence
// data. It reads them when it opens and hands its boxes back only on Save; FFL.ini is written
// when the session releases them. Closing it in any way unloads it.
class FFLDataWindow : public QWidget {
    Q_OBJECT
public:
    explicit FFLDataWindow(data::Session& session);

    // Shows the one licence data window, built on first use; an open one comes forward with
    // what was typed in it.
    static void open(data::Session& session);
    // Unloads it unsaved; nothing happens when none is loaded.
    static void unload();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    data::Session& m_session;

    void showLicenceData();
    void followWarningBox();
    void save();
    void cancel();
    QLineEdit* textBox(QStringView name) const;

    ui::NullableDatePicker* m_expirationPicker = nullptr;
    QCheckBox* m_warningBox = nullptr;
    QLineEdit* m_warningDaysBox = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    // The licence's text boxes, in the order of the window's table of them.
    std::vector<QLineEdit*> m_textBoxes;
};

}
