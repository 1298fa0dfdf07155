/*
 * Keeps one use record per window in a process-wide hash keyed by widget address. A record counts
 * the WindowUse objects alive for its window and notes whether a close was reported or a deletion
 * deferred. windowClosed and deleteWhenUnused mark the record; the last use's destructor erases it
 * and posts the deferred deletion. AllWindowsInUse takes one use of each top-level widget for the
 * length of a nested loop.
 */
#include "platform/ui/window_use.h"

#include <QApplication>
#include <QHash>

#include <algorithm>

namespace tessarine::ui {

namespace {

struct UseState {
    QPointer<QWidget> window;
    int uses = 0;
    bool closed = false;
    bool deleteWhenUnused = false;
};

QHash<QWidget*, UseState>& states()
{
    static QHash<QWidget*, UseState> inUse;
    return inUse;
}

// The state of a window in use; a state left by a deleted window at the same address is gone.
UseState* stateOf(QWidget* window)
{
    const auto it = states().find(window);
    // The record's QPointer turns null once its window is deleted, so a new widget at the same
    // address does not inherit the old count.
    if (it == states().end() || it->window != window)
        return nullptr;
    return &*it;
}

}

WindowUse::WindowUse(QWidget* window)
    : m_key(window)
    , m_window(window)
{
    if (!window)
        return;
    UseState* state = stateOf(window);
    if (!state) {
        // Any stale record left at that address is overwritten with a fresh one.
        state = &states()[window];
        *state = UseState{};
        state->window = window;
    }
    ++state->uses;
}

WindowUse::~WindowUse()
{
    if (!m_key)
        return;
    const auto it = states().find(m_key);
    if (it == states().end())
        return;
    // m_key keeps the address, so the record can still be found after m_window has cleared.
    if (!m_window) {
        // Deleted in spite of its uses: nothing is left to delete.
        if (!it->window)
            states().erase(it);
        return;
    }
    // A record that now belongs to another window at the same address is left alone. Otherwise the
    // count drops, and only the last use goes on.
    if (it->window != m_window || --it->uses > 0)
        return;
    // Read before the erase, which ends the iterator's life.
    const bool deleteNow = it->deleteWhenUnused;
    states().erase(it);
    if (deleteNow)
        m_window->deleteLater();
}

bool WindowUse::closed() const
{
    if (!m_window)
        return true;
    const UseState* state = stateOf(m_window);
    return state && state->closed;
}

void WindowUse::windowClosed(QWidget* window)
{
    UseState* state = stateOf(window);
    if (!state)
        return;
    state->closed = true;
    if (window->testAttribute(Qt::WA_DeleteOnClose)) {
        // Read by Qt once the close event has been handled: no deletion is posted now.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        state->deleteWhenUnused = true;
    }
}

void WindowUse::deleteWhenUnused(QWidget* window)
{
    if (UseState* state = stateOf(window)) {
        state->closed = true;
        state->deleteWhenUnused = true;
        return;
    }
    // A window not in use is deleted through the event loop rather than at once, so callers still
    // on the stack can finish with it.
    window->deleteLater();
}

AllWindowsInUse::AllWindowsInUse()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        m_uses.push_back(std::make_unique<WindowUse>(window));
}

AllWindowsInUse::~AllWindowsInUse() = default;

bool AllWindowsInUse::closed() const
{
    return std::any_of(m_uses.begin(), m_uses.end(), [](const std::unique_ptr<WindowUse>& use) {
        // Uses whose window has been deleted are skipped here, whereas WindowUse::closed() counts
        // a deleted window as closed.
        return use->m_window && use->closed();
    });
}

}
