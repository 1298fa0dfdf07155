#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace tessarine::core {

// The modal window "frmAboutCandRLic": the purpose of the collector's licence and five links
// to web pages. While it is open, each link has an internet-shortcut file TEMPn.URL in the
// program folder, which a click hands to the browser.
class CandRReferenceWindow : public QDialog {
    Q_OBJECT
public:
    CandRReferenceWindow();
    ~CandRReferenceWindow() override;

    void done(int result) override;

    // The shortcut file of link 1 to 5.
    static QString shortcutFile(int linkNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLinks();
    void unload();
    void openLink(int index);

    std::array<QLabel*, 5> m_linkLabels{};
    bool m_unloaded = false;
};

}
