#include "ui/input/focus_filter.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

// A background page that keeps trying to take the focus from the active one, on a clock the
// test moves.
TEST(FocusFilter, TheQuietPeriodRunsFromTheFirstMoveHeldBack)
{
    QWidget activeView;
    QWidget backgroundView;
    std::int64_t now = 0;
    ui::FocusFilter::Rules rules;
    rules.addressEditing = [] { return false; };
    rules.insideAnyPage = [&](const QWidget* w) { return w == &activeView || w == &backgroundView; };
    rules.insideActivePage = [&](const QWidget* w) { return w == &activeView; };
    rules.hasPage = [] { return true; };
    rules.focusAddressBox = [] {};
    rules.now = [&] { return now; };
    ui::FocusFilter filter(rules);
    auto backgroundTakes = [&] { return filter.filterMove(&activeView, &backgroundView); };

    for (int i = 0; i < 31; ++i) {
        now = i * 60;  // the last at 1800 ms
        EXPECT_TRUE(backgroundTakes()) << i;
    }
    now = 1999;
    EXPECT_FALSE(backgroundTakes());  // the page has insisted long enough
    EXPECT_EQ(filter.preventedCount(), 31);

    // Two seconds after the first move held back, not after the last, the count starts again.
    now = 2000;
    EXPECT_EQ(filter.preventedCount(), 0);
    EXPECT_TRUE(backgroundTakes());
    now = 3999;
    EXPECT_EQ(filter.preventedCount(), 1);
    now = 4000;
    EXPECT_EQ(filter.preventedCount(), 0);
}

}  // namespace
