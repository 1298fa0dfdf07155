#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessarine::data {
class LicenceData;
class Session;
}

namespace tessarine::core {

// The start-up window: product, version and the collector's licence number while the
// program loads; OK lets the main window open.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the licence number of the session's licence data.
    explicit SplashWindow(data::Session& session);

    // The one splash window of the run, built on first use.
    static SplashWindow& load(data::Session& session);
    // Unloads it; nothing happens when none is loaded.
    static void unload();

    // The start-up's "Loading ... " status in blue.
    void showLoadingStatus();
    // Shows OK and waits, modally, until it is clicked.
    void waitForOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillTexts(const data::LicenceData& licence);
    QLabel* addLabel(const char* name, const QString& text, const QRect& twips);

    QWidget* m_frame;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_licenceNumberCaption = nullptr;
    QLabel* m_licenceNumberLabel = nullptr;
    QLabel* m_expirationCaption = nullptr;
    QLabel* m_expirationLabel = nullptr;
    QPushButton* m_okButton = nullptr;
};

}
