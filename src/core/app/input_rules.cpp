#include "core/app/input_rules.h"

#include "core/app/action_ids.h"

#include <array>

namespace pelto::core {

namespace {

using E = KeyEffect;
using S = ShiftMatch;

// Each table names only actions the program has: a key whose feature is not built yet is no
// entry until it is.
constexpr std::array kCtrlTable = {
    KeyBinding{Key::A, S::Any, E::SelectAll, {}},
    KeyBinding{Key::X, S::Any, E::Cut, {}},
    KeyBinding{Key::C, S::Any, E::Copy, {}},
    KeyBinding{Key::V, S::Any, E::Paste, {}},
    KeyBinding{Key::N, S::Any, E::RunAction, act::actNew},
    KeyBinding{Key::O, S::Any, E::RunAction, act::actOpen},
    KeyBinding{Key::L, S::Any, E::RunAction, act::actOpenLink},
    KeyBinding{Key::S, S::Any, E::RunAction, act::actSave},
    KeyBinding{Key::P, S::Any, E::RunAction, act::actPrintDlg},
    KeyBinding{Key::F, S::Any, E::RunAction, act::actFind},
    KeyBinding{Key::D, S::Any, E::RunAction, act::actAddFavorites},
    KeyBinding{Key::R, S::Without, E::RunAction, act::actRefresh},
    KeyBinding{Key::R, S::With, E::RunAction, act::actRefreshAll},
    KeyBinding{Key::W, S::Without, E::RunAction, act::actClose},
    KeyBinding{Key::W, S::With, E::RunAction, act::actCloseAll},
    KeyBinding{Key::F4, S::Without, E::RunAction, act::actClose},
    KeyBinding{Key::F4, S::With, E::RunAction, act::actCloseAll},
    KeyBinding{Key::Up, S::Any, E::RunAction, act::actPreviousPage},
    KeyBinding{Key::Down, S::Any, E::RunAction, act::actNextPage},
};

constexpr std::array kPlainTable = {
    KeyBinding{Key::Escape, S::Without, E::RunAction, act::actStop},
    KeyBinding{Key::Escape, S::With, E::RunAction, act::actStopAll},
    KeyBinding{Key::F1, S::Any, E::RunAction, act::actHelp},
    KeyBinding{Key::F3, S::Any, E::RunAction, act::actFindKeyword},
    KeyBinding{Key::F5, S::Without, E::RunAction, act::actRefresh},
    KeyBinding{Key::F5, S::With, E::RunAction, act::actRefreshAll},
    KeyBinding{Key::F6, S::Any, E::FocusAddressBox, {}},
    KeyBinding{Key::F7, S::Any, E::RunAction, act::actPreviousPage},
    KeyBinding{Key::F8, S::Any, E::RunAction, act::actNextPage},
    KeyBinding{Key::F11, S::Any, E::RunAction, act::actFullScreen},
    KeyBinding{Key::F12, S::Any, E::RunAction, act::actFullDesktop},
};

constexpr std::array kSystemTable = {
    KeyBinding{Key::S, S::Any, E::FocusSearchBox, {}},
    KeyBinding{Key::D, S::Any, E::FocusAddressBox, {}},
    KeyBinding{Key::Home, S::Any, E::RunAction, act::actHome},
    KeyBinding{Key::Left, S::Any, E::RunAction, act::actBack},
    KeyBinding{Key::Right, S::Any, E::RunAction, act::actForward},
};

const KeyBinding* findBinding(std::span<const KeyBinding> table, const KeyPress& press)
{
    for (const KeyBinding& binding : table) {
        if (binding.key != press.key)
            continue;
        if ((binding.shift == S::With && !press.shift) || (binding.shift == S::Without && press.shift))
            continue;
        return &binding;
    }
    return nullptr;
}

bool isEditEffect(KeyEffect effect)
{
    return effect == E::SelectAll || effect == E::Cut || effect == E::Copy || effect == E::Paste;
}

// The table's verdict, with the entries that depend on where the key goes.
KeyDecision resolve(const KeyBinding* binding, const KeyTarget& target, KeyDecision decision)
{
    if (!binding)
        return decision;
    // Inside the page's window its own editing takes the edit keys.
    if (isEditEffect(binding->effect) && target.insidePageForm)
        return decision;
    if (binding->effect == E::FocusAddressBox && !target.addressBarVisible)
        return decision;
    if (binding->effect == E::FocusSearchBox && !target.searchBarVisible)
        return decision;
    decision.effect = binding->effect;
    decision.action = binding->action;
    return decision;
}

}  // namespace

std::span<const KeyBinding> CtrlKeyTable()
{
    return kCtrlTable;
}

std::span<const KeyBinding> PlainKeyTable()
{
    return kPlainTable;
}

std::span<const KeyBinding> SystemKeyTable()
{
    return kSystemTable;
}

bool IsKeyForPage(const KeyPress& press)
{
    switch (press.key) {
    case Key::Backspace:
    case Key::Tab:
    case Key::Enter:
        return true;
    case Key::Left:
    case Key::Right:
    case Key::Delete:
        return !press.keypad;
    default:
        return false;
    }
}

KeyDecision DecideKeyDown(const KeyPress& press, const KeyTarget& target)
{
    KeyDecision decision;
    // Alt alone makes a system key; Ctrl with Alt is AltGr on some keyboards and types.
    const bool systemKey = press.alt && !press.ctrl && !press.altGr;
    if (systemKey)
        return resolve(findBinding(SystemKeyTable(), press), target, decision);

    if (press.key == Key::Enter) {
        if (target.insidePage) {
            decision.openUserClickWindow = true;
        } else if (target.historySearchBox) {
            decision.effect = E::HistorySearchEnter;
            return decision;
        }
    }
    if (press.ctrl && press.key == Key::Tab) {
        decision.effect = E::RunAction;
        decision.action = press.shift ? act::actPreviousPage : act::actNextPage;
        return decision;
    }
    if (IsKeyForPage(press) && target.insidePage) {
        decision.effect = E::HandToPage;
        return decision;
    }
    if (press.ctrl || press.altGr) {
        if (press.alt || press.altGr)
            return decision;
        return resolve(findBinding(CtrlKeyTable(), press), target, decision);
    }
    return resolve(findBinding(PlainKeyTable(), press), target, decision);
}

MouseDecision MouseGestures::decide(const MouseInput& input)
{
    MouseDecision decision;
    switch (input.event) {
    case MouseEvent::LeftDown:
        decision.endAddressEditing = !input.onAddressBox;
        decision.openUserClickWindow = input.insidePage;
        break;
    case MouseEvent::LeftUp:
        decision.endFavoritesEditing = input.favoritesEditingElsewhere;
        if (input.enableBFGestures && input.rightHeld && input.insidePage) {
            decision.handled = true;
            decision.action = act::actBack;
            m_swallowRightRelease = true;
        } else {
            decision.openUserClickWindow = input.insidePage;
        }
        break;
    case MouseEvent::RightDown:
        // Where the context menu opens on the press, the press that completes a Forward
        // gesture must not reach the page either.
        decision.handled = input.enableBFGestures && input.leftHeld && input.insidePage;
        break;
    case MouseEvent::RightUp:
        decision.handled = m_swallowRightRelease;
        m_swallowRightRelease = false;
        // This release itself is swallowed; marking the next one as well would eat the
        // context menu of the user's next, unrelated right click.
        if (input.enableBFGestures && input.leftHeld && input.insidePage) {
            decision.handled = true;
            decision.action = act::actForward;
        }
        break;
    case MouseEvent::ExtraDown:
        decision.handled = true;
        break;
    case MouseEvent::ExtraUp:
        decision.handled = true;
        if (input.extraButton == 1)
            decision.action = act::actBack;
        else if (input.extraButton == 2)
            decision.action = act::actForward;
        break;
    }
    return decision;
}

std::string_view AppCommandAction(int command)
{
    switch (command) {
    case static_cast<int>(AppCommand::Back):
        return act::actBack;
    case static_cast<int>(AppCommand::Forward):
        return act::actForward;
    case static_cast<int>(AppCommand::Refresh):
        return act::actRefresh;
    case static_cast<int>(AppCommand::Stop):
        return act::actStop;
    case static_cast<int>(AppCommand::Search):
        return act::actSearchBand;
    case static_cast<int>(AppCommand::Favorites):
        return act::actFavoritesBand;
    case static_cast<int>(AppCommand::Home):
        return act::actHome;
    default:
        return {};
    }
}

bool WheelFocusesPage(bool overTopDockOrSideBar, bool hasPage)
{
    return hasPage && !overTopDockOrSideBar;
}

bool StatusTextShowsLink(std::string_view statusText)
{
    return statusText.starts_with("  http://");
}

}  // namespace pelto::core
