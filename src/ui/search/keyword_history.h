#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace pelto::ui {

// The keyword history in keywords.dat, shared by every keyword box: it reads the file when first
// asked (a box takes the focus or drops its list; nothing at start), adds the keywords the
// searches use and clears them. Errors reading or writing the file are not reported; a file that
// cannot be read is never written over, except by an explicit clearing.
class KeywordHistory : public QObject {
    Q_OBJECT
public:
    // path: keywords.dat in the data folder.
    explicit KeywordHistory(QString path, QObject* parent = nullptr);

    // The keywords the boxes list, sorted alphabetically; empty until loaded.
    const QStringList& keywords() const { return m_keywords; }
    bool loaded() const { return m_loaded; }

    // Reads the file (a missing one is empty) and hands its keywords to the boxes.
    void LoadKeywordHistory();
    // Loads the history unless it has been loaded already.
    void ensureLoaded();
    // Appends a keyword not yet in the file (compared without regard to case).
    void AddKeyword(const QString& text);
    // AddKeyword, then LoadKeywordHistory.
    void RememberKeyword(const QString& text);
    // Empties the file, reloads, and has every box empty its text. False when the file could
    // not be emptied.
    bool ClearKeywordHistory();

signals:
    // The boxes' lists are to become these keywords.
    void keywordsChanged(const QStringList& keywords);
    // The history was cleared: the boxes empty their texts.
    void cleared();

private:
    QString m_path;
    QStringList m_keywords;
    bool m_loaded = false;
};

}  // namespace pelto::ui
