#include "ui/collections/groups_store.h"

#include "platform/atomic_file.h"

#include <QFileInfo>

namespace pelto::ui {

namespace {

// No groups file worth keeping is larger; a larger one is left alone.
constexpr qint64 kMaxGroupsBytes = 16 * 1024 * 1024;

}  // namespace

bool GroupsStore::exists() const
{
    return !m_path.isEmpty() && QFileInfo::exists(m_path);
}

std::optional<core::IniDocument> GroupsStore::read() const
{
    if (m_path.isEmpty())
        return core::IniDocument {};
    const platform::ReadResult file = platform::readWholeFile(m_path, kMaxGroupsBytes);
    switch (file.status) {
    case platform::ReadStatus::Ok:
        return core::IniDocument::parse(std::string_view(file.data.constData(), size_t(file.data.size())));
    case platform::ReadStatus::Missing:
        return core::IniDocument {};
    case platform::ReadStatus::Unreadable:
    case platform::ReadStatus::TooLarge:
        break;
    }
    return std::nullopt;
}

bool GroupsStore::write(const core::IniDocument& groups) const
{
    if (m_path.isEmpty())
        return false;
    const std::string bytes = groups.serialize();
    return platform::writeFileAtomically(m_path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

std::string toFileText(const QString& text)
{
    return text.toStdString();
}

QString fromFileText(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace pelto::ui
