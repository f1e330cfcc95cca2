#pragma once

#include "core/app/ini_document.h"

#include <QString>

#include <optional>
#include <string>

namespace pelto::ui {

// groups.dat on disk: read whole for each action and written back whole and atomically once the
// action has changed it. A missing file reads as an empty one; a file that exists but cannot be
// read gives nothing, and then nothing may be written over it.
class GroupsStore {
public:
    // path: groups.dat in the data folder; empty keeps nothing on disk (every read is empty,
    // every write refused).
    explicit GroupsStore(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    bool exists() const;
    // The groups as the file holds them now.
    std::optional<core::IniDocument> read() const;
    bool write(const core::IniDocument& groups) const;

private:
    QString m_path;
};

// Group names, titles and addresses as the files hold them (UTF-8) and as the interface shows
// them.
std::string toFileText(const QString& text);
QString fromFileText(const std::string& text);

}  // namespace pelto::ui
