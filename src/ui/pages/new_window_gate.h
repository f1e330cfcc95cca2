#pragma once

namespace pelto::ui {

class NewWindowRequest;
class TfrmPage;

// How a page's request for a new window is answered.
enum class NewWindowAnswer {
    Refuse,       // blocked: no window opens
    Open,         // a new page, placed the way new pages are
    OpenBehind,   // a link the user middle-clicked: a new page behind the current one
    OpenInFront,  // a link the user middle-clicked: a new page in front
};

// What decides whether a page may open a new window, and the user input inside the pages that
// decision weighs. Without a gate every request opens.
class NewWindowGate {
public:
    virtual ~NewWindowGate() = default;

    // The answer to a page's new-window request.
    virtual NewWindowAnswer decide(const TfrmPage* opener, const NewWindowRequest& request) = 0;
    // A user action inside the active page (or a blank new window): a window asked for in the
    // next moment counts as the user's.
    virtual void OpenUserClickWindow() = 0;
    // The page's context menu was shown: the window asked for from it is allowed.
    virtual void contextMenuShown() = 0;
};

}  // namespace pelto::ui
