#pragma once

#include <QWidget>

#include <functional>

namespace pelto::ui {

// Holds the place of a widget that is made the first time the place shows: a panel the user may
// never open costs nothing at start. The made widget fills the place and takes its focus.
class LazyPanel : public QWidget {
    Q_OBJECT
public:
    explicit LazyPanel(std::function<QWidget*(QWidget* parent)> make, QWidget* parent = nullptr);

    // The made widget; null until the place has shown.
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<QWidget*(QWidget*)> m_make;
    QWidget* m_content = nullptr;
};

}  // namespace pelto::ui
