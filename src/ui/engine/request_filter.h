#pragma once

#include "core/content/request_rules.h"

#include <QWebEngineUrlRequestInterceptor>

#include <atomic>
#include <cstdint>

namespace pelto::ui {

// Sees every request of every page on the profile and refuses what the content switches, the
// Flash filter and "Work Offline" hold against it. The engine asks it on a thread of its own
// while the request waits, so the rules are one atomic word and the decision is the core's.
class RequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // Replaces the rules; requests from now on follow them.
    void setRules(const core::RequestRules& rules) { m_rules.store(core::PackRequestRules(rules)); }
    core::RequestRules rules() const { return core::UnpackRequestRules(m_rules.load()); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    std::atomic<std::uint32_t> m_rules {0};
};

}  // namespace pelto::ui
