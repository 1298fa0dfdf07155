#pragma once

#include <QComboBox>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <utility>

namespace tessarine::collection {

// A control of the main window with its system name as objectName; the window places it
// from its twips table.
template <class Control, class... Args>
Control* namedControl(QWidget* parent, QStringView name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name.toString());
    return control;
}

// A drop-down combo with an edit field. It adds nothing to its list by itself and completes
// nothing: the window's own code decides what a typed value does.
inline QComboBox* editableCombo(QWidget* parent, QStringView name)
{
    auto* combo = namedControl<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

inline void setBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

}
