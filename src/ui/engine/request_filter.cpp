#include "ui/engine/request_filter.h"

#include <QWebEngineUrlRequestInfo>

namespace pelto::ui {

namespace {

core::RequestKind kindOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        return core::RequestKind::MainFrame;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        return core::RequestKind::SubFrame;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
        return core::RequestKind::Image;
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        return core::RequestKind::Media;
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
        return core::RequestKind::Script;
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
        return core::RequestKind::Object;
    default:
        return core::RequestKind::Other;
    }
}

}  // namespace

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const std::uint32_t packed = m_rules.load(std::memory_order_relaxed);
    if (packed == 0)
        return;
    const QUrl& address = info.requestUrl();
    const QByteArray scheme = address.scheme().toLatin1();
    const QByteArray text = address.toEncoded();
    if (core::RefuseRequest(core::UnpackRequestRules(packed), {scheme.constData(), std::size_t(scheme.size())},
                            {text.constData(), std::size_t(text.size())}, kindOf(info.resourceType())))
        info.block(true);
}

}  // namespace pelto::ui
