#include "ui/language/access_keys.h"

#include "core/language/language_file.h"
#include "ui/language/interface_language.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>

#include <string>
#include <vector>

namespace pelto::ui {

namespace {

// The caption before the menu gave it a key, and the caption with the key, as kept on the item.
constexpr const char* kPlainProperty = "peltoPlainCaption";
constexpr const char* kKeyedProperty = "peltoKeyedCaption";
constexpr const char* kWatchedProperty = "peltoAccessKeysWatched";

bool keysWanted()
{
    const InterfaceLanguage* language = InterfaceLanguage::current();
    return language && language->automaticAccessKeys();
}

bool hasAutomaticKey(const QAction* action)
{
    const QVariant keyed = action->property(kKeyedProperty);
    return keyed.isValid() && keyed.toString() == action->text();
}

void setCaption(QAction* action, const QString& plain, const QString& shown)
{
    if (shown == plain) {
        action->setProperty(kPlainProperty, QVariant());
        action->setProperty(kKeyedProperty, QVariant());
    } else {
        action->setProperty(kPlainProperty, plain);
        action->setProperty(kKeyedProperty, shown);
    }
    if (action->text() != shown)
        action->setText(shown);
}

}  // namespace

AutomaticAccessKeys::AutomaticAccessKeys(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

AutomaticAccessKeys::~AutomaticAccessKeys()
{
    qApp->removeEventFilter(this);
}

void AutomaticAccessKeys::assign(QMenu* menu)
{
    std::vector<QAction*> items;
    std::vector<std::string> captions;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        items.push_back(action);
        captions.push_back(CaptionWithoutAutomaticKey(action).toStdString());
    }
    const std::vector<std::string> keyed = keysWanted() ? core::WithAccessKeys(captions) : captions;
    for (std::size_t i = 0; i < items.size(); ++i)
        setCaption(items[i], QString::fromStdString(captions[i]), QString::fromStdString(keyed[i]));
}

bool AutomaticAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::Show) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // Before the menu measures itself on the next openings; at its first showing too,
            // for the opening that polished it.
            if (!menu->property(kWatchedProperty).toBool()) {
                menu->setProperty(kWatchedProperty, true);
                connect(menu, &QMenu::aboutToShow, menu, [menu] { assign(menu); });
            }
            if (type == QEvent::Show)
                assign(menu);
        }
    }
    return QObject::eventFilter(watched, event);
}

QString CaptionWithoutAutomaticKey(const QObject* object)
{
    const auto* action = qobject_cast<const QAction*>(object);
    if (!action)
        return {};
    return hasAutomaticKey(action) ? action->property(kPlainProperty).toString() : action->text();
}

}  // namespace pelto::ui
