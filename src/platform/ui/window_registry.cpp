#include "platform/ui/window_registry.h"

#include "platform/ui/window_use.h"

#include <QHash>
#include <QPointer>

namespace tessarine::ui {

namespace {

QHash<QString, QPointer<QWidget>>& windows()
{
    static QHash<QString, QPointer<QWidget>> loaded;
    return loaded;
}

}

QWidget* WindowRegistry::window(const QString& name, const std::function<QWidget*()>& make)
{
    if (QWidget* loaded = windows().value(name))
        return loaded;
    // Built before it is stored: building may load other windows and so reshape the table.
    QWidget* built = make();
    // A window closed while it was being built is not loaded.
    if (built)
        windows().insert(name, built);
    return built;
}

bool WindowRegistry::isLoaded(const QString& name)
{
    const auto it = windows().constFind(name);
    return it != windows().cend() && !it->isNull();
}

void WindowRegistry::unload(const QString& name)
{
    const auto it = windows().constFind(name);
    if (it == windows().cend())
        return;
    const QPointer<QWidget> window = *it;
    if (window)
        window->close();
    // The entry is looked up again: the close handling may have unloaded or replaced it.
    const auto after = windows().find(name);
    if (after != windows().end() && *after == window)
        windows().erase(after);
    if (window) {
        window->hide();
        WindowUse::deleteWhenUnused(window);
    }
}

}
