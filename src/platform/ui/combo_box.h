#pragma once

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>

#include <optional>

class QAbstractItemModel;

namespace tessarine::ui {

// A drop-down combo with an edit field, as the windows' pick lists are. It shows a list model
// that it shares with every other view of that list and never changes it: typing adds
// nothing, Enter in the edit field neither adds nor picks, and nothing completes the typed
// text. An entry counts as selected (currentIndex() >= 0) only while the shown text is that
// entry, picked by the user or chosen by code; typing or setShownText leaves no entry
// selected, and so does every change of the list (filled, refilled, rows put in, taken out,
// moved or changed), which leaves the shown text as it was and sends none of the combo's
// signals. A user's pick from the list (the mouse, the arrow keys, Enter on the open list) is
// reported by activated; leaving the combo, another window taking the focus or the list
// opening pick nothing, whatever the text shows.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Shows the list's entries from now on, with no entry selected and the shown text kept.
    void bind(QAbstractItemModel& list);

    QString shownText() const { return currentText(); }
    void setShownText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the combo showed before its list changed, kept while the change runs.
    struct Shown {
        explicit Shown(ComboBox& combo)
            : text(combo.currentText())
            , quiet(&combo)
        {
        }

        QString text;
        QSignalBlocker quiet;
    };

    void listChanging();
    void listChanged();
    void textTyped();

    QPointer<QAbstractItemModel> m_list;
    std::optional<Shown> m_shown;
};

}
