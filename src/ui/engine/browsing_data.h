#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWebEngineProfile;

namespace pelto::ui {

// What the engine keeps of the user's browsing on its own: cookies, the HTTP cache and the
// visited links that colour the pages' links. Each clearing runs in the engine's own time;
// done runs on the user-interface thread once it is through (or given up after a while).
class BrowsingData {
public:
    virtual ~BrowsingData() = default;

    virtual void clearCookies(std::function<void()> done) = 0;
    virtual void clearCache(std::function<void()> done) = 0;
    virtual void clearVisitedLinks() = 0;
    // Whether a download is asked for or under way. Emptying the cache renews the engine's
    // connections, and a download under way then stops for good where it was.
    virtual bool downloading() const = 0;
};

// The browsing data of an engine profile. The profile must outlive it.
std::unique_ptr<BrowsingData> MakeProfileBrowsingData(QWebEngineProfile* profile);

}  // namespace pelto::ui
