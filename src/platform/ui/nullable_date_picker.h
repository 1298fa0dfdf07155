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
// typed as it shows; typing a date into an empty picker ticks its box.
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
    void boxClicked(bool ticked);
    void dayEdited(QDate day);
    void dayPicked(QDate day);

    QCheckBox* m_box;
    DateField* m_edit;
    QDateTime m_shown;
};

}
