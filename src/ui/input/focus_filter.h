#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace pelto::ui {

// Keeps the keyboard focus where the user works: while the user types an address, no page may
// take the focus from the address box; otherwise a page in the background may not take it from
// the active page. At most 31 moves are held back within one quiet period of two seconds, which
// begins with the first move held back, so a page that insists is not fought forever.
class FocusFilter : public QObject {
    Q_OBJECT
public:
    struct Rules {
        std::function<bool()> addressEditing;
        // True when the widget lies inside the web control of any page / of the active page.
        std::function<bool(const QWidget*)> insideAnyPage;
        std::function<bool(const QWidget*)> insideActivePage;
        std::function<bool()> hasPage;
        // Puts the focus back into the address box, with the selection it had when it lost
        // the focus (the caret after the text when nothing was selected).
        std::function<void()> focusAddressBox;
        // Optional: milliseconds on a steady clock; the system's by default.
        std::function<std::int64_t()> now;
    };

    // Length of the quiet period (the TmrFocus interval).
    static constexpr std::int64_t kQuietPeriodMs = 2000;
    // Moves held back within one quiet period before the filter gives in.
    static constexpr int kMostPrevented = 31;

    explicit FocusFilter(Rules rules, QObject* parent = nullptr);

    // Starts and stops watching the application's focus changes.
    void install();
    void remove();

    // How many moves were held back in the current quiet period.
    int preventedCount();

    // Decides on one focus move; true when the move was held back. Public for tests.
    bool filterMove(QWidget* losing, QWidget* gaining);

private:
    // Ends the quiet period once its time is up: the count starts again from 0.
    void endQuietPeriodIfDue();

    Rules m_rules;
    int m_count = 0;
    std::optional<std::int64_t> m_periodStart;
    bool m_installed = false;
    bool m_restoring = false;
};

}  // namespace pelto::ui
