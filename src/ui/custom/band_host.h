#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <map>

class QWidget;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

class ActionRegistry;
class ToolbarDocks;
class WebControl;

// A toolbar of another vendor hosted in a bar of the top dock: it works on the page it is bound
// to, as if that page's browser were its own.
class ToolbarBand {
public:
    virtual ~ToolbarBand() = default;
    // The band's face, placed in its bar.
    virtual QWidget* widget() = 0;
    // Binds the band to a page's browser control, or to none.
    virtual void bind(WebControl* control) = 0;
    // Releases what the band holds; it is bound to nothing afterwards.
    virtual void unload() = 0;
};

// Makes the band of a bar tag (RoboForm, Google, Yahoo), or nothing when its class is not
// installed on this system.
using BandClasses = std::function<std::unique_ptr<ToolbarBand>(int tag)>;

// The hosted bands: the class check at start, the bars and commands of the bands that exist
// (the others' bars and commands are hidden, their keys left as stored), and the binding of
// every shown band to the active page, again whenever the active page changes, a band's bar
// changes its dock, or the program comes back from the tray; at exit the bands are released.
class BandHost : public QObject {
    Q_OBJECT
public:
    BandHost(BandClasses classes, ToolbarDocks& docks, ActionRegistry& actions, core::SettingsStore& store,
             std::function<WebControl*()> activeControl, QObject* parent = nullptr);
    ~BandHost() override;

    // The class check and the bars' visibility from their keys. Run while the window is made,
    // before the layout is restored.
    void startUp();
    // Whether the band of the tag could be loaded.
    bool loaded(int tag) const { return m_bands.count(tag) > 0; }
    // Binds every shown band to the active page (none when there is no page).
    void rebindAll();
    // Releases every band.
    void unloadAll();

private:
    void rebind(int tag);

    BandClasses m_classes;
    ToolbarDocks& m_docks;
    ActionRegistry& m_actions;
    core::SettingsStore& m_store;
    std::function<WebControl*()> m_activeControl;
    std::map<int, std::unique_ptr<ToolbarBand>> m_bands;
};

}  // namespace pelto::ui
