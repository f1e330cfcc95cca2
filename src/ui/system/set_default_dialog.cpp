#include "ui/system/set_default_dialog.h"

#include "core/app/settings_table.h"
#include "core/collections/exit_decision.h"
#include "platform/default_browser.h"
#include "ui/language/interface_language.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace pelto::ui {

TfrmSetDefault::TfrmSetDefault(int storedLeft, int storedTop, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetDefault"));
    setWindowTitle(QStringLiteral("Pelto Browser"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* question = new QLabel(QStringLiteral("Pelto Browser is not currently the default web browser. "
                                               "Would you like to make it the default web browser?"),
                                this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setWordWrap(true);
    m_chbCheckDefault =
        new QCheckBox(QStringLiteral("Pelto Browser should check to see whether it is the default web browser."), this);
    m_chbCheckDefault->setObjectName(QStringLiteral("chbCheckDefault"));
    m_chbCheckDefault->setChecked(true);
    m_btnYes = new QPushButton(QStringLiteral("&Yes"), this);
    m_btnYes->setObjectName(QStringLiteral("btnYes"));
    m_btnYes->setDefault(true);
    m_btnNo = new QPushButton(QStringLiteral("&No"), this);
    m_btnNo->setObjectName(QStringLiteral("btnNo"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    grid->addWidget(question, 0, 1);
    grid->addWidget(m_chbCheckDefault, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnYes);
    buttons->addWidget(m_btnNo);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(m_btnYes, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Yes;
        accept();
    });
    connect(m_btnNo, &QPushButton::clicked, this, [this] {
        m_answer = Answer::No;
        reject();
    });

    // The client area the question was drawn for, grown when the texts need more.
    QSize size = sizeHint().expandedTo(QSize(429, 140));
    setFixedSize(size);
    std::vector<core::Rect> monitors;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        monitors.push_back({area.left(), area.top(), area.width(), area.height()});
    }
    if (!monitors.empty()) {
        const core::Rect placed = core::ExitPromptBounds(monitors, storedLeft, storedTop, size.width(), size.height());
        move(placed.left, placed.top);
    }
    ApplyLanguage(this);
}

std::optional<TfrmSetDefault::Answer> TfrmSetDefault::ask()
{
    m_answer.reset();
    exec();
    return m_answer;
}

bool TfrmSetDefault::checkDefault() const
{
    return m_chbCheckDefault->isChecked();
}

void CheckDefaultBrowserAtStart(platform::DefaultBrowser& browser, core::SettingsStore& store)
{
    if (browser.IsDefaultBrowser()) {
        browser.RegisterAsDefaultBrowser();
        return;
    }
    if (!core::ReadSwitch(store, core::key::CheckDefault))
        return;
    TfrmSetDefault dialog(core::ReadNumberIfStored(store, core::key::Left), core::ReadNumberIfStored(store, core::key::Top));
    const std::optional<TfrmSetDefault::Answer> answer = dialog.ask();
    if (!answer)
        return;
    if (*answer == TfrmSetDefault::Answer::Yes)
        browser.RegisterAsDefaultBrowser();
    store.WriteSetting(core::key::CheckDefault, core::BoolToYesNo(dialog.checkDefault()));
}

}  // namespace pelto::ui
