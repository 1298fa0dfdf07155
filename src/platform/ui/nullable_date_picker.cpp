#include "platform/ui/nullable_date_picker.h"

#include "platform/text/regional.h"
#include "platform/ui/date_field.h"
#include "platform/ui/focus_leave.h"
#include "platform/ui/message_service.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tessarine::ui {

namespace {

QString shortDateFourDigitYear()
{
    static const QRegularExpression years(u"y+"_s);
    return text::Regional::locale().dateFormat(QLocale::ShortFormat).replace(years, u"yyyy"_s);
}

}

NullableDatePicker::NullableDatePicker(QWidget* parent)
    : QWidget(parent)
    , m_box(new QCheckBox(this))
    , m_edit(new DateField(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The box stands right against the date so a two-digit month and day fit the designed width.
    row->setSpacing(0);
    row->addWidget(m_box);
    row->addWidget(m_edit, 1);
    setFocusProxy(m_box);

    m_edit->setLocale(text::Regional::locale());
    m_edit->setDisplayFormat(shortDateFourDigitYear());
    m_edit->setCalendarPopup(true);
    connect(m_box, &QCheckBox::clicked, this, &NullableDatePicker::boxClicked);
    // A date typed into an empty picker is its date, as a date picked is.
    connect(m_edit, &DateField::editing, this, [this] {
        if (!m_box->isChecked())
            display(m_shown, true);
    });
    m_box->installEventFilter(this);
    connect(m_edit, &QDateEdit::dateChanged, this, &NullableDatePicker::dayEdited);
    connect(m_edit->calendarWidget(), &QCalendarWidget::clicked, this,
            &NullableDatePicker::dayPicked);
    connect(m_edit->calendarWidget(), &QCalendarWidget::activated, this,
            &NullableDatePicker::dayPicked);
    connect(m_edit, &DateField::textRefused, this, &NullableDatePicker::refuseTyped);
    // Made first, so the typed date is the value before any other handler reads it.
    FocusLeave* leave = FocusLeave::of(this);
    connect(leave, &FocusLeave::validate, this, &NullableDatePicker::commit);
    connect(leave, &FocusLeave::lostFocus, this, &NullableDatePicker::commit);
    clearToNow();
}

std::optional<QDateTime> NullableDatePicker::value() const
{
    if (!m_box->isChecked())
        return std::nullopt;
    return m_shown;
}

void NullableDatePicker::setValue(const std::optional<QDateTime>& value)
{
    display(value.value_or(m_shown), value.has_value());
    keep();
}

void NullableDatePicker::clearToNow()
{
    setValue(text::currentDateTime());
    setValue(std::nullopt);
}

bool NullableDatePicker::commit()
{
    if (!m_edit->takeText()) {
        refuseTyped();
        return false;
    }
    keep();
    return true;
}

// The focus comes to the box first; a date typed there goes on into the date's first part.
bool NullableDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed.front().isDigit()) {
            m_edit->setFocus(Qt::TabFocusReason);
            QCoreApplication::sendEvent(m_edit, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NullableDatePicker::changeEvent(QEvent* event)
{
    // A style sheet over the picker would give its parts the application's font.
    if (event->type() == QEvent::FontChange) {
        m_box->setFont(font());
        m_edit->setFont(font());
    }
    QWidget::changeEvent(event);
}

void NullableDatePicker::setDisplayFormat(const QString& format)
{
    m_edit->setDisplayFormat(format);
}

void NullableDatePicker::display(const QDateTime& shown, bool ticked)
{
    m_shown = shown;
    const QSignalBlocker quietBox(m_box);
    const QSignalBlocker quietEdit(m_edit);
    m_box->setChecked(ticked);
    m_edit->setDate(shown.date());
    // The date of an empty picker shows greyed, and can still be typed into.
    m_edit->showGreyed(!ticked);
}

void NullableDatePicker::keep()
{
    m_keptShown = m_shown;
    m_keptTicked = m_box->isChecked();
}

// The box comes after the picker shows its kept value again, so the window behind it never
// shows the refused text.
void NullableDatePicker::refuseTyped()
{
    display(m_keptShown, m_keptTicked);
    const QDate example(2024, 6, 14);
    msgBox(u"Invalid date.  Type a date such as "_s
           + m_edit->locale().toString(example, m_edit->displayFormat())
           + u" or pick one from the calendar."_s);
}

void NullableDatePicker::boxClicked(bool ticked)
{
    display(m_shown, ticked);
    keep();
    emit clicked();
}

void NullableDatePicker::dayEdited(QDate day)
{
    m_shown.setDate(day);
}

void NullableDatePicker::dayPicked(QDate day)
{
    m_shown.setDate(day);
    display(m_shown, true);
    keep();
    emit clicked();
}

}
