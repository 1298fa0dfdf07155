#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringView>

namespace tessarine::ui {

// A menu of a menu bar or a submenu of a menu, with its system name as objectName.
template <class Parent> QMenu* addNamedMenu(Parent* parent, QStringView name, const QString& title)
{
    QMenu* menu = parent->addMenu(title);
    menu->setObjectName(name.toString());
    return menu;
}

// An item of a menu with its system name as objectName.
inline QAction* addNamedItem(QMenu* menu, QStringView name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(name.toString());
    return item;
}

}
