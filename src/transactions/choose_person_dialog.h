#pragma once

#include <QDialog>

class QListWidget;

namespace tessarine::transactions {

// "frmSelectPerson": lets the user pick one of several persons that share a name or a
// business name. Each entry carries the person's position, which its text begins with. The
// entry shown as current is the chosen one, the first when the dialog opens. OK, and Enter,
// hide the dialog (accepted); the close box rejects it, which counts as no choice.
class ChoosePersonDialog : public QDialog {
    Q_OBJECT
public:
    ChoosePersonDialog();

    void addEntry(qint16 position, const QString& entry);
    // The position the selected entry carries; -1 when none is selected.
    qint16 chosenPosition() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();

    QListWidget* m_entries;
};

}
