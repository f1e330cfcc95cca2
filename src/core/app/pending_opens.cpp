#include "core/app/pending_opens.h"

#include <algorithm>
#include <iterator>

namespace pelto::core {

std::vector<std::string> PendingOpens::receive(std::vector<std::string> texts)
{
    texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
    if (m_starting) {
        m_pending.insert(m_pending.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
        return {};
    }
    return texts;
}

std::vector<std::string> PendingOpens::finishStartup()
{
    m_starting = false;
    std::vector<std::string> texts;
    texts.swap(m_pending);
    return texts;
}

}  // namespace pelto::core
