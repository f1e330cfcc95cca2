#pragma once

#include "ui/base/questions.h"

#include <QObject>
#include <QString>

#include <functional>

namespace pelto::ui {

class ActionRegistry;
class KeywordHistory;
class TfrmPage;

// The keyword highlight and find on the page in front, with the search bar's text: Highlight
// marks each word of the text in a colour of its own, and a second use with the same words takes
// the marks away; Find (F3) selects the next occurrence of the whole text, says when the end of
// the page is reached, and then starts again from the top. Both remember the text in the keyword
// history. Failures of the document end a command silently.
class KeywordFinder : public QObject {
    Q_OBJECT
public:
    struct Host {
        std::function<TfrmPage*()> activePage;            // null when there is no page
        std::function<QString()> searchText;              // the search bar's text
        std::function<void(const ShownMessage&)> showMessage;  // an information box
    };

    KeywordFinder(Host host, KeywordHistory& history, ActionRegistry& actions, QObject* parent = nullptr);

    // actHighlight and actFindKeyword.
    void Highlight();
    void FindKeyword();
    // The next find starts from the top of the document (another page came to the front).
    void restartFind() { m_findRestart = true; }

private:
    // The page to work on: there is text to work with, and the page in front has a document.
    TfrmPage* workingPage() const;

    Host m_host;
    KeywordHistory& m_history;
    bool m_findRestart = true;
};

}  // namespace pelto::ui
