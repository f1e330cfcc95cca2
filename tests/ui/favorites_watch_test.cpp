// The watch on the Favorites folder: the program's own changes, made inside a pause, reload
// nothing; changes from outside are reported once the watch is back on.
#include "ui/favorites/favorites_watch.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(FavoritesWatch, OwnChangesInsideAPauseAreDroppedAndOutsideOnesReported)
{
    QTemporaryDir dir;
    ui::FavoritesWatch watch;
    watch.monitor().setSettleTime(10);
    QSignalSpy reported(&watch, &ui::FavoritesWatch::FavoMonitorChange);
    watch.start(dir.path());
    ASSERT_TRUE(watch.watching());

    {
        ui::FavoritesWatchPause pause(&watch);
        EXPECT_FALSE(watch.watching());
        touch(dir.path() + "/Own.url");
        QDir().mkpath(dir.path() + "/Own folder");
    }
    // Whatever the change left in the queue is handled now: none of it is on its way.
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.watching());
    EXPECT_FALSE(watch.monitor().reportPending());
    // The folder made in the pause is watched too: a change inside it is reported.
    touch(dir.path() + "/Own folder/Outside.url");
    ASSERT_TRUE(test::waitUntil([&] { return reported.count() == 1; }, 5000));

    // Nested pauses: the watch comes back with the outermost.
    const bool outer = watch.PauseFavoritesWatch();
    const bool inner = watch.PauseFavoritesWatch();
    watch.ResumeFavoritesWatch(inner);
    EXPECT_FALSE(watch.watching());
    watch.ResumeFavoritesWatch(outer);
    EXPECT_TRUE(watch.watching());
}

TEST(FavoritesWatch, AStartDuringAPauseTakesEffectWhenThePauseEnds)
{
    QTemporaryDir dir;
    ui::FavoritesWatch watch;
    {
        ui::FavoritesWatchPause pause(&watch);
        watch.start(dir.path());
        EXPECT_FALSE(watch.watching());
    }
    EXPECT_TRUE(watch.watching());
    EXPECT_TRUE(watch.monitorActive());
    watch.stop();
    EXPECT_FALSE(watch.watching());
}
