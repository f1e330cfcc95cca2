#pragma once

#include <QObject>

class QMenu;

namespace pelto::ui {

// While the English file is the language in use, every menu gives the items whose caption has
// no '&' an access key of its own as it opens (core::WithAccessKeys picks the letters); with any
// other language the captions stay exactly as the file gives them, and keys given earlier are
// taken back the next time the menu opens. Made by the main window; watches the application.
class AutomaticAccessKeys : public QObject {
    Q_OBJECT
public:
    explicit AutomaticAccessKeys(QObject* parent = nullptr);
    ~AutomaticAccessKeys() override;

    // Gives or takes back the keys of one menu's items now.
    static void assign(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The caption an item has apart from the access key its menu gave it.
QString CaptionWithoutAutomaticKey(const QObject* action);

}  // namespace pelto::ui
