#include "ui/search/keyword_finder.h"

#include "core/app/action_ids.h"
#include "core/search/keyword_highlight.h"
#include "ui/base/action_registry.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"
#include "ui/search/keyword_history.h"

#include <QPointer>

namespace pelto::ui {

namespace {


QStringList toStringList(const std::vector<std::string>& words)
{
    QStringList list;
    for (const std::string& word : words)
        list.append(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    return list;
}

std::vector<std::string> toWords(const QStringList& list)
{
    std::vector<std::string> words;
    for (const QString& word : list)
        words.push_back(word.toStdString());
    return words;
}

}  // namespace

KeywordFinder::KeywordFinder(Host host, KeywordHistory& history, ActionRegistry& actions, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_history(history)
{
    actions.onTriggered(core::act::actHighlight, [this] { Highlight(); });
    actions.onTriggered(core::act::actFindKeyword, [this] { FindKeyword(); });
    const auto enabled = [this] { return workingPage() != nullptr; };
    actions.setEnabledRule(core::act::actHighlight, enabled);
    actions.setEnabledRule(core::act::actFindKeyword, enabled);
}

TfrmPage* KeywordFinder::workingPage() const
{
    if (m_host.searchText().isEmpty())
        return nullptr;
    TfrmPage* page = m_host.activePage();
    return page && page->WB() && page->WB()->hasDocument() ? page : nullptr;
}

void KeywordFinder::Highlight()
{
    TfrmPage* page = workingPage();
    if (!page)
        return;
    const QString text = m_host.searchText();
    const std::vector<std::string> typed = core::SplitHighlightWords(text.toStdString());
    const core::HighlightPlan plan = core::PlanHighlight(toWords(page->HighlightWords), typed);
    QList<HighlightWord> words;
    if (plan.markTyped) {
        for (std::size_t index = 0; index < typed.size(); ++index) {
            const std::string_view colour = core::HighlightColour(index);
            words.append({QString::fromStdString(typed[index]), QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size()))});
        }
    }
    page->WB()->focusDocument();
    const QStringList fresh = toStringList(typed);
    page->WB()->highlightWords(words, [this, guard = QPointer<KeywordFinder>(this), target = QPointer<TfrmPage>(page),
                                       plan, fresh](const HighlightResult& result) {
        if (!guard || !target || !result.reached)
            return;
        if (!plan.markTyped)
            target->HighlightWords.clear();
        else if (result.marks > 0)
            target->HighlightWords = fresh;
        else
            m_host.showMessage(core::Msg::sNoKeywords);
    });
    m_history.RememberKeyword(text);
}

void KeywordFinder::FindKeyword()
{
    TfrmPage* page = workingPage();
    if (!page)
        return;
    const QString text = m_host.searchText();
    const bool fromTop = m_findRestart;
    m_findRestart = false;
    page->WB()->findNextKeyword(text, fromTop, [this, guard = QPointer<KeywordFinder>(this)](std::optional<bool> found) {
        if (!guard || !found || *found)
            return;
        m_findRestart = true;
        m_host.showMessage(core::Msg::sFinishedSearch);
    });
    m_history.RememberKeyword(text);
}

}  // namespace pelto::ui
