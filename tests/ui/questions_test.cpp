// The questions the program asks: the standard Yes/No message box, whose default is Yes.
#include "support/next_modal.h"
#include "ui/pages/user_prompts.h"

#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace pelto;

namespace {

TEST(Questions, EnterAnswersYesToWhatPagesAsk)
{
    QWidget owner;
    ui::DialogUserPrompts prompts(&owner);
    const QUrl site("http://127.0.0.1:9/page");
    struct Case {
        const char* name;
        std::function<bool()> ask;
    };
    const Case cases[] = {
        {"a script's confirm()", [&] { return prompts.confirm(site, "Leave <b>now</b>?"); }},
        {"a permission", [&] { return prompts.askPermission(site, "use your camera"); }},
        {"a certificate problem", [&] { return prompts.askCertificateException(site, "The name does not match."); }},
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
        EXPECT_TRUE(c.ask());
        EXPECT_EQ(enter.seen(), 1);
        EXPECT_EQ(caption, "Pelto Browser");
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(format, Qt::PlainText);  // a page's text is never read as markup
    }
}

}  // namespace
