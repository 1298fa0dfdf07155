#pragma once

#include <QProxyStyle>

namespace tessarine::ui {

// The program's look: the platform's own style, except that every combo's list opens below
// its box, as a drop-down list does, rather than over the box with the current entry under
// the pointer, where a click meant for the box picks whatever entry stands there.
class ProgramStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}
