// The questions the program asks: the standard Yes/No message box.
#include "support/next_modal.h"
#include "ui/engine/user_prompts.h"

#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace pelto;

namespace {

// A script's confirm() takes Enter as Yes; letting a site past a broken certificate or into a
// device takes an explicit Yes, so a key meant for the page never lets it through.
TEST(Questions, EnterAnswersWhatPagesAskWithTheSafeDefault)
{
    QWidget owner;
    ui::DialogUserPrompts prompts(&owner);
    const QUrl site("http://127.0.0.1:9/page");
    struct Case {
        const char* name;
        std::function<bool()> ask;
        bool enterMeans;
    };
    const Case cases[] = {
        {"a script's confirm()", [&] { return prompts.confirm(site, "Leave <b>now</b>?"); }, true},
        {"a permission", [&] { return prompts.askPermission(site, "use your camera"); }, false},
        {"a certificate problem", [&] { return prompts.askCertificateException(site, "The name does not match."); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        test::NextModal enter([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            icon = box->icon();
            format = box->textFormat();
            test::pressKeyIn(box, Qt::Key_Return);
        });
        EXPECT_EQ(c.ask(), c.enterMeans);
        EXPECT_EQ(enter.seen(), 1);
        EXPECT_EQ(caption, "Pelto Browser");
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(format, Qt::PlainText);  // a page's text is never read as markup
    }
}

}  // namespace
