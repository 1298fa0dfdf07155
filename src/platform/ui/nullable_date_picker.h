#pragma once

#include <QDateTime>
#include <QWidget>

#include <optional>

class QCheckBox;

namespace tessarine::ui {

class DateField;

// A date picker with an empty state, with a check box: a ticked box
// holds the shown date with its time of day, a clear box holds no date while the last date
// stays on show, greyed, and comes back when the box is ticked. The date shows as the
// regional short date with a four-digit year unless the window asks for another form, and is
// typed as it shows; typing a date into an empty picker ticks its box. A typed text that shows
// no date is refused with a box as the picker is left, and the picker shows again what it held
// before the typing; its own leave hook commits before any other handler of the leave runs.
class NullableDatePicker : public QWidget {
    Q_OBJECT
public:
    explicit NullableDatePicker(QWidget* parent = nullptr);

    // nullopt while the box is clear.
    std::optional<QDateTime> value() const;
    // nullopt clears the box and keeps the date on show; a date ticks the box and shows it.
    void setValue(const std::optional<QDateTime>& value);
    // Empties the picker with the current date and time on show, so ticking it offers them.
    void clearToNow();
    // Takes the typed date as the picker's value, or refuses a text that shows none; false
    // when refused. Leaving the picker commits; a reader whose turn comes while the focus
    // stays in the picker commits first.
    bool commit();

    void setDisplayFormat(const QString& format);

signals:
    // The user ticked or cleared the box or picked a day in the calendar; values set by
    // code never report.
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void display(const QDateTime& shown, bool ticked);
    void keep();
    void refuseTyped();
    void boxClicked(bool ticked);
    void dayEdited(QDate day);
    void dayPicked(QDate day);

    QCheckBox* m_box;
    DateField* m_edit;
    QDateTime m_shown;
    // What the picker held before the typing began, which a refused text puts back.
    QDateTime m_keptShown;
    bool m_keptTicked = false;
};

}
