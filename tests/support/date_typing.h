#pragma once

#include <QString>

namespace tessarine::ui {
class NullableDatePicker;
}

namespace tessarine::testing {

// The parts of a picker's date in the order the short date M/d/yyyy writes them.
enum class DatePart { Month, Day, Year };

// A click into the middle of the part's digits, as a user's click falls: between two digits
// of a part of two or four.
void clickDatePart(ui::NullableDatePicker& picker, DatePart part);

// Each key as the user presses it, to whatever holds the focus.
void typeKeys(const QString& keys);

// The text of the picker's date as it shows.
QString shownDate(const ui::NullableDatePicker& picker);

}
