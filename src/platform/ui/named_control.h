#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>

#include <utility>

namespace tessarine::ui {

// A control of a window with its system name as objectName; the window places it from its
// twips table.
template <class Control, class... Args>
Control* namedControl(QWidget* parent, QStringView name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name.toString());
    return control;
}

inline void setBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

}
