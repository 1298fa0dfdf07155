#pragma once

#include <QDialog>

namespace tessarine::core {

// The modal window "frmAbout": title, version, description and the record-keeping warning,
// and a button that starts the system information tool.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow();

private:
    void fillTexts();
    void confirm();
    void showSystemInfo();
};

// Starts the system information tool named in Tessarine.conf, or says that it is unavailable.
void startSystemInformation();

}
