#pragma once

#include <QDialog>

class QListWidget;

namespace tessarine::transactions {

// "frmSelectPerson": lets the user pick one of several persons that share a name or a
// business name. Each entry begins with the person's position and a comma. OK hides the
// dialog (accepted); the close box rejects it, which counts as no choice.
class ChoosePersonDialog : public QDialog {
    Q_OBJECT
public:
    ChoosePersonDialog();

    void addEntry(const QString& entry);
    // The position at the head of the selected entry; -1 when none is selected.
    qint16 chosenPosition() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();

    QListWidget* m_ComboPerson;
};

}
