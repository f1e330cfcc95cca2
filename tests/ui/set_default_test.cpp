// The default-browser step of the start: the question, its three ways out and the switch that
// keeps asking, with clicks on the dialog's own buttons.
#include "core/app/settings_store.h"
#include "platform/default_browser.h"
#include "support/next_modal.h"
#include "ui/system/set_default_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelto;
using pelto::core::AssociationGroup;

namespace {

// Answers from a switch and counts the registrations.
class FakeDefaultBrowser : public platform::DefaultBrowser {
public:
    bool isDefault = false;
    int registered = 0;

    bool IsAssociated(AssociationGroup) const override { return isDefault; }
    bool RegisterAssociation(AssociationGroup) override
    {
        ++registered;
        return true;
    }
    bool RestoreAssociation(AssociationGroup) override { return true; }
};

enum class Way { Yes, No, Escape };

}  // namespace

TEST(SetDefaultAtStart, TheAnswerAndTheSwitchAreStoredOnlyWhenAButtonWasPressed)
{
    struct Case {
        Way way;
        bool keepAsking;
        int groupsRegistered;
        std::string stored;  // CheckDefault afterwards
    };
    const Case cases[] = {
        {Way::Yes, true, 6, "yes"},
        {Way::Yes, false, 6, "no"},
        {Way::No, false, 0, "no"},
        {Way::No, true, 0, "yes"},
        // Closed another way: the value the start read stays, whatever the check box says.
        {Way::Escape, false, 0, "yes"},
    };
    for (const Case& c : cases) {
        core::SettingsStore store;
        store.open("[Pelto Browser Settings]\n");
        FakeDefaultBrowser browser;
        QStringList shown;
        test::NextModal answer([&](QWidget* dialog) {
            auto* form = qobject_cast<ui::TfrmSetDefault*>(dialog);
            ASSERT_TRUE(form);
            shown << form->findChild<QWidget*>("lblQuestion")->property("text").toString();
            EXPECT_TRUE(form->checkBox()->isChecked());
            if (!c.keepAsking)
                QTest::mouseClick(form->checkBox(), Qt::LeftButton, {}, QPoint(4, form->checkBox()->height() / 2));
            if (c.way == Way::Escape)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                QTest::mouseClick(c.way == Way::Yes ? form->yesButton() : form->noButton(), Qt::LeftButton);
        });
        ui::CheckDefaultBrowserAtStart(browser, store);
        EXPECT_EQ(shown, QStringList {"Pelto Browser is not currently the default web browser. "
                                      "Would you like to make it the default web browser?"});
        EXPECT_EQ(browser.registered, c.groupsRegistered);
        EXPECT_EQ(store.ReadSetting("CheckDefault", "<absent>"), c.stored) << int(c.way) << c.keepAsking;
    }
}

TEST(SetDefaultAtStart, TheDefaultBrowserRegistersAgainAndAnOffSwitchAsksNothing)
{
    core::SettingsStore store;
    store.open("[Pelto Browser Settings]\nCheckDefault=no\n");
    FakeDefaultBrowser browser;
    test::NextModal never([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    ui::CheckDefaultBrowserAtStart(browser, store);
    EXPECT_EQ(browser.registered, 0);

    store.open("[Pelto Browser Settings]\n");
    browser.isDefault = true;
    ui::CheckDefaultBrowserAtStart(browser, store);
    EXPECT_EQ(browser.registered, 6);
    EXPECT_EQ(never.seen(), 0);
}
