// GoogleTest main for suites that need a Qt event loop but no windows: a fixed locale and
// private data folders, so that tests never touch the user's own files.
#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "support/temp_env.h"

int main(int argc, char** argv)
{
    pelto::test::isolateUserFolders();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
