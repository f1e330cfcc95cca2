#include "ui/search/keyword_history.h"

#include "core/search/keyword_history.h"
#include "platform/atomic_file.h"

#include <QCollator>

#include <algorithm>

namespace pelto::ui {

namespace {

// keywords.dat is read whole; a file grown beyond this is left alone.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const QString first = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString second = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

}  // namespace

KeywordHistory::KeywordHistory(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

void KeywordHistory::LoadKeywordHistory()
{
    m_loaded = true;
    const platform::ReadResult file = platform::readWholeFile(m_path, kMaxFileBytes);
    QStringList keywords;
    if (file.status == platform::ReadStatus::Ok) {
        for (const std::string& keyword : core::KeywordsToShow(std::string_view(file.data.constData(), file.data.size())))
            keywords.append(QString::fromUtf8(keyword.data(), static_cast<qsizetype>(keyword.size())));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(keywords.begin(), keywords.end(), collator);
    m_keywords = keywords;
    emit keywordsChanged(m_keywords);
}

void KeywordHistory::ensureLoaded()
{
    if (!m_loaded)
        LoadKeywordHistory();
}

void KeywordHistory::AddKeyword(const QString& text)
{
    if (text.isEmpty())
        return;
    const platform::ReadResult file = platform::readWholeFile(m_path, kMaxFileBytes);
    if (file.status != platform::ReadStatus::Ok && file.status != platform::ReadStatus::Missing)
        return;
    const QByteArray typed = text.toUtf8();
    const std::optional<std::string> written =
        core::AddKeyword(std::string_view(file.data.constData(), file.data.size()),
                         std::string_view(typed.constData(), typed.size()), sameIgnoringCase);
    if (written)
        platform::writeFileAtomically(m_path, QByteArray(written->data(), static_cast<qsizetype>(written->size())));
}

void KeywordHistory::RememberKeyword(const QString& text)
{
    AddKeyword(text);
    LoadKeywordHistory();
}

bool KeywordHistory::ClearKeywordHistory()
{
    const bool emptied = platform::writeFileAtomically(m_path, QByteArray());
    LoadKeywordHistory();
    emit cleared();
    return emptied;
}

}  // namespace pelto::ui
