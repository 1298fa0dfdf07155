/*
 * Answers one style hint itself and passes every other hint to the wrapped style.
 */
#include "platform/ui/program_style.h"

namespace tessarine::ui {

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}
