// Skins through the real main window: the Skins submenu of Tools and of the bar menu, choosing a
// skin by mouse, the name rules at start, the dock pictures through the bars, and skin files
// that do not read, which change nothing and say nothing.
#include "core/app/settings_keys.h"
#include "core/skins/skin_file.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "ui/app/main_window.h"
#include "ui/skins/skin_themes.h"
#include "ui/pages/page.h"
#include "ui/tabs/tab_bar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace pelto {
namespace {

QByteArray png(const QColor& colour, int width = 4, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray skinBytes(std::string_view theme, std::string_view text, const QColor& top, bool pagePictures = false)
{
    core::SkinFile skin;
    skin.header.textColour = *core::ParseSkinColour(text);
    skin.header.progressColour = *core::ParseSkinColour("$00FF00");
    skin.header.theme = std::string(theme);
    const QByteArray picture = png(top);
    skin.pictures.push_back({"bgTop", 0, 0, picture.toStdString()});
    skin.pictures.push_back({"bgBottom", 0, 0, png(top).toStdString()});
    if (pagePictures)  // ten green pictures of 18 x 18
        skin.pictures.push_back({"ilPage", 18, 18, png(Qt::green, 180, 18).toStdString()});
    const std::optional<std::string> bytes = core::WriteSkinFile(skin);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

// The pictures of the built-in skins are magenta; those of the file skin "Blue" pure blue.
const QColor kDefaultPicture(255, 0, 255);
const QColor kBluePicture(0, 0, 255);

double luminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.writeFile(QStringLiteral("default.skn"), skinBytes("Tristan2", "clBlack", kDefaultPicture)));
        ASSERT_TRUE(QDir(m_browser.folder()).mkpath(QStringLiteral("Skins")));
        ASSERT_TRUE(m_browser.writeFile(QStringLiteral("Skins/Blue.skn"),
                                        skinBytes("Office11Adaptive", "clRed", kBluePicture, true)));
    }
    void TearDown() override { m_browser.destroyWindow(); }

    ui::TfrmPeltoBrowser& window() { return m_browser.window(); }
    QMenu* skinsMenu() { return window().menuBar()->findChild<QMenu*>(QStringLiteral("mSkins")); }
    QAction* action(const char* name) { return window().findChild<QAction*>(QLatin1String(name)); }
    std::string stored() { return m_browser.settings().store().ReadSetting(core::key::Skin, "(none)"); }
    QWidget* topDock() { return window().findChild<QWidget*>(QStringLiteral("tbdTop")); }

    // Opens Tools, then Skins, with the mouse and clicks the item.
    void choose(const QString& item)
    {
        QMenuBar* bar = window().menuBar();
        QMenu* tools = bar->findChild<QMenu*>(QStringLiteral("mTools"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(tools, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }));
        QMenu* skins = skinsMenu();
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(skins->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return skins->isVisible(); }));
        QAction* chosen = test::menuItem(skins, item);
        ASSERT_NE(chosen, nullptr) << item.toStdString() << ": " << test::menuTexts(skins).join('|').toStdString();
        QTest::mouseClick(skins, Qt::LeftButton, {}, skins->actionGeometry(chosen).center());
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The share of the menu bar's pixels, as the top dock shows them, that have the colour.
    double menuBarShare(const QColor& colour)
    {
        QMenuBar* bar = window().menuBar();
        const QImage image = topDock()->grab(QRect(bar->mapTo(topDock(), QPoint(0, 0)), bar->size())).toImage();
        qint64 same = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                same += QColor(image.pixel(x, y)).rgb() == colour.rgb();
        return image.isNull() ? 0 : double(same) / (image.width() * image.height());
    }
    // The menu bar's mean colour as the top dock shows it.
    QColor menuBarMean()
    {
        QMenuBar* bar = window().menuBar();
        const QImage image = topDock()->grab(QRect(bar->mapTo(topDock(), QPoint(0, 0)), bar->size())).toImage();
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                r += c.red(), g += c.green(), b += c.blue();
            }
        const double n = std::max(1, image.width() * image.height());
        return QColor(int(r / n), int(g / n), int(b / n));
    }
    QColor labelColour(const char* name)
    {
        return window().findChild<QLabel*>(QLatin1String(name))->palette().color(QPalette::WindowText);
    }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(SkinsTest, ChoosingSkinsByMouseStoresThemAndChangesTheBarsAtOnce)
{
    m_browser.create(10000, {"about:blank"});
    // How many pixels of the page's tab are pure green.
    const auto greenOnTab = [&] {
        const QList<ui::TTabButton*> tabs = window().findChildren<ui::TTabButton*>();
        if (tabs.isEmpty())
            return -1;
        const QImage image = tabs.first()->grab().toImage();
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                green += QColor(image.pixel(x, y)) == QColor(Qt::green);
        return green;
    };
    // The stored default: Nexos, checked, its theme on the bars.
    EXPECT_EQ(stored(), "Nexos");
    EXPECT_TRUE(action("actSkinNexos")->isChecked());
    const QString nexosSheet = window().styleSheet();
    EXPECT_FALSE(nexosSheet.isEmpty());

    choose(QStringLiteral("Tristan"));
    EXPECT_EQ(stored(), "Tristan");
    EXPECT_TRUE(action("actSkinTristan")->isChecked());
    EXPECT_FALSE(action("actSkinNexos")->isChecked());
    EXPECT_NE(window().styleSheet(), nexosSheet);
    // default.skn's colours reach the labels and the progress gauge; its theme does not count.
    EXPECT_EQ(labelColour("lblAddress"), QColor(Qt::black));
    EXPECT_EQ(window().findChild<QProgressBar*>(QStringLiteral("pbStatus"))->palette().color(QPalette::Highlight),
              QColor(0, 255, 0));
    EXPECT_LT(menuBarShare(kDefaultPicture), 0.01);

    // The file skin: listed after the built-in skins, checked alone once chosen, its picture
    // through the bars, its text colour on the labels.
    choose(QStringLiteral("Blue"));
    EXPECT_EQ(stored(), "Blue");
    const QStringList items = test::menuTexts(skinsMenu());
    EXPECT_EQ(items, (QStringList {QStringLiteral("Monai XP"), QStringLiteral("Nexos"), QStringLiteral("Office Adaptive"),
                                   QStringLiteral("Office XP"), QStringLiteral("Stripes"), QStringLiteral("Tristan"),
                                   QStringLiteral("-"), QStringLiteral("Blue")}));
    EXPECT_TRUE(test::menuItem(skinsMenu(), QStringLiteral("Blue"))->isChecked());
    EXPECT_FALSE(action("actSkinTristan")->isChecked());
    EXPECT_GT(menuBarShare(kBluePicture), 0.3);
    EXPECT_EQ(labelColour("lblAddress"), QColor(Qt::red));
    EXPECT_EQ(labelColour("lblStatusText"), QColor(Qt::red));
    EXPECT_GE(greenOnTab(), 18 * 18 / 2);  // the skin's page pictures
    EXPECT_TRUE(window().styleSheet().contains(QStringLiteral("#ff0000")));
    // The theme the file names: Office11Adaptive's orange highlight.
    EXPECT_TRUE(window().styleSheet().contains(ui::FindSkinTheme(QStringLiteral("Office11Adaptive"))->hover.name()));

    // A skin without page pictures gives back the program's own.
    choose(QStringLiteral("Nexos"));
    EXPECT_EQ(greenOnTab(), 0);

    // The bar menu shows the same Skins submenu first.
    const QPoint spot(topDock()->width() - 2, 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, spot, topDock()->mapToGlobal(spot));
    QApplication::sendEvent(topDock(), &rightClick);
    QMenu* barMenu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (barMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    EXPECT_EQ(barMenu->actions().value(0), skinsMenu()->menuAction());
    barMenu->close();
}

// Stripes is Office XP with the dock pictures through the bars; every built-in look differs.
TEST_F(SkinsTest, EachBuiltInSkinLooksItsOwn)
{
    m_browser.create(10000);
    const QStringList captions = {QStringLiteral("Monai XP"), QStringLiteral("Nexos"), QStringLiteral("Office Adaptive"),
                                  QStringLiteral("Office XP"), QStringLiteral("Stripes"), QStringLiteral("Tristan")};
    QList<QColor> means;
    for (const QString& caption : captions) {
        choose(caption);
        ASSERT_EQ(stored(), caption.toStdString());
        means.push_back(menuBarMean());
        if (caption == QStringLiteral("Stripes"))
            EXPECT_GT(menuBarShare(kDefaultPicture), 0.3);
        else
            EXPECT_LT(menuBarShare(kDefaultPicture), 0.01) << caption.toStdString();
    }
    for (int i = 0; i < means.size(); ++i)
        for (int j = i + 1; j < means.size(); ++j) {
            const int distance = std::abs(means[i].red() - means[j].red()) +
                                 std::abs(means[i].green() - means[j].green()) +
                                 std::abs(means[i].blue() - means[j].blue());
            EXPECT_GT(distance, 6) << captions[i].toStdString() << " and " << captions[j].toStdString();
        }
}

// A switch with a picture shows no tick, so every look must show its state some other way.
TEST_F(SkinsTest, EveryLookShowsWhetherASwitchWithAPictureIsOn)
{
    m_browser.create(10000);
    QAction* pictures = action("actAllowPictures");
    ASSERT_TRUE(pictures && !pictures->icon().isNull());
    QMenuBar* bar = window().menuBar();
    QMenu* tools = bar->findChild<QMenu*>(QStringLiteral("mTools"), Qt::FindDirectChildrenOnly);
    // The picture's column of the item, as the open Tools menu draws it.
    const auto pictureColumn = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }));
        QRect item = tools->actionGeometry(pictures);
        item.setWidth(item.height() + 6);
        const QImage image = tools->grab(item).toImage();
        tools->close();
        return image;
    };
    for (const QString& caption : {QStringLiteral("Monai XP"), QStringLiteral("Nexos"), QStringLiteral("Office Adaptive"),
                                   QStringLiteral("Office XP"), QStringLiteral("Stripes"), QStringLiteral("Tristan")}) {
        choose(caption);
        ASSERT_TRUE(pictures->isChecked());
        const QImage on = pictureColumn();
        pictures->trigger();
        ASSERT_FALSE(pictures->isChecked());
        const QImage off = pictureColumn();
        pictures->trigger();
        EXPECT_FALSE(on.isNull());
        EXPECT_NE(on, off) << caption.toStdString();
    }
}

// Texts stay readable in every theme: the theme's own text and the default black against the
// bars, the menus and the highlighted items.
TEST(SkinThemes, TextsAreReadable)
{
    ASSERT_EQ(ui::SkinThemes().size(), 5u);
    for (const ui::SkinTheme& theme : ui::SkinThemes()) {
        for (const QColor& text : {theme.text, QColor(Qt::black)})
            for (const QColor& ground : {theme.barTop, theme.barBottom, theme.menu, theme.hover, theme.pressed, theme.dock})
                EXPECT_GE(contrast(text, ground), 4.5) << theme.name << " " << ground.name().toStdString();
    }
}

TEST_F(SkinsTest, StoredNamesAtStart)
{
    struct Case {
        QByteArray stored;
        std::string becomes;
        const char* checked;  // the built-in command checked, or null for the file command
        bool pictureThroughBars;
    } cases[] = {
        {"Default", "Nexos", "actSkinNexos", false},
        {"Disable", "Nexos", "actSkinNexos", false},
        {"Gone", "Monai XP", "actSkinMonaiXP", true},    // a deleted file
        {"", "Monai XP", "actSkinMonaiXP", true},
        {"Office XP", "Office XP", "actSkinOfficeXP", false},
        {"Stripes", "Stripes", "actSkinStripes", true},
        {"Blue", "Blue", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ASSERT_TRUE(m_browser.writeSettings("Skin=" + c.stored + "\n"));
        m_browser.create(10000);
        EXPECT_EQ(stored(), c.becomes);
        if (c.checked) {
            EXPECT_TRUE(action(c.checked)->isChecked());
        }
        const QColor picture = c.checked ? kDefaultPicture : kBluePicture;
        if (c.pictureThroughBars)
            EXPECT_GT(menuBarShare(picture), 0.3);
        else
            EXPECT_LT(menuBarShare(picture), 0.01);
        m_browser.destroyWindow();
    }
}

// The Skins folder is read each time the submenu opens: an emptied folder keeps the items, a
// folder that is gone takes them away.
TEST_F(SkinsTest, TheMenuFollowsTheSkinsFolder)
{
    ASSERT_TRUE(m_browser.writeFile(QStringLiteral("Skins/A&B.skn"), skinBytes("Nexos", "clBlack", Qt::green)));
    m_browser.create(10000);
    choose(QStringLiteral("A&&B"));
    EXPECT_EQ(stored(), "A&B");
    const QStringList withFiles = test::menuTexts(skinsMenu());
    EXPECT_EQ(withFiles.mid(6), (QStringList {QStringLiteral("-"), QStringLiteral("A&&B"), QStringLiteral("Blue")}));

    ASSERT_TRUE(QFile::remove(m_browser.filePath(QStringLiteral("Skins/A&B.skn"))));
    ASSERT_TRUE(QFile::remove(m_browser.filePath(QStringLiteral("Skins/Blue.skn"))));
    choose(QStringLiteral("Nexos"));
    EXPECT_EQ(test::menuTexts(skinsMenu()), withFiles);

    ASSERT_TRUE(QDir(m_browser.filePath(QStringLiteral("Skins"))).removeRecursively());
    choose(QStringLiteral("Tristan"));
    EXPECT_EQ(test::menuTexts(skinsMenu()).mid(6), QStringList {QStringLiteral("-")});
}

std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small picture whose header claims 30000 × 30000 pixels.
QByteArray hugePng()
{
    QByteArray bytes = png(Qt::red, 1, 1);
    // The IHDR chunk: length at 8, type at 12, width and height at 16 and 20, its CRC at 29.
    const auto put = [&](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
    };
    put(16, 30000);
    put(20, 30000);
    put(29, crc32(bytes.mid(12, 17)));
    return bytes;
}

QByteArray bodyWith(const QByteArray& name, const QByteArray& data)
{
    QByteArray body("PSKB\x01\x01", 6);
    body += char(name.size()) + name + QByteArray(4, '\0');
    const quint32 length = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        body += char((length >> (8 * i)) & 0xFF);
    return body + data;
}

// Skin files that do not read whole: choosing them keeps the look the window had, asks nothing
// and shows nothing.
TEST_F(SkinsTest, ASkinThatDoesNotReadChangesNothing)
{
    const QByteArray good = skinBytes("Office11Adaptive", "clRed", kBluePicture);
    const QByteArray header = good.left(int(core::kSkinHeaderSize));
    QByteArray random(5000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QByteArray unknownColour = header;
    unknownColour[8] = char(6);
    unknownColour.replace(9, 6, "clPink");
    QByteArray longLength = header;
    longLength[138] = char(65);
    QByteArray undecodable = header + bodyWith("bgTop", QByteArray(100, 'x'));
    QByteArray bigPicture = header + bodyWith("bgTop", QByteArray(10 << 20, 'p'));
    QByteArray hugeDimensions = header + bodyWith("bgTop", hugePng());
    QByteArray cutShort = good.left(good.size() - 10);
    const struct {
        const char* name;
        QByteArray bytes;
    } junk[] = {
        {"Empty", {}},           {"HeaderOnly", header},       {"Random", random},
        {"UnknownColour", unknownColour + good.mid(int(core::kSkinHeaderSize))},
        {"LongLength", longLength + good.mid(int(core::kSkinHeaderSize))},
        {"Undecodable", undecodable}, {"BigPicture", bigPicture}, {"HugeDimensions", hugeDimensions},
        {"CutShort", cutShort},
    };
    for (const auto& file : junk)
        ASSERT_TRUE(m_browser.writeFile(QStringLiteral("Skins/%1.skn").arg(QLatin1String(file.name)), file.bytes));

    m_browser.create(10000);
    choose(QStringLiteral("Tristan"));
    const QString sheet = window().styleSheet();
    const QColor labels = labelColour("lblAddress");
    const double share = menuBarShare(kDefaultPicture);
    for (const auto& file : junk) {
        SCOPED_TRACE(file.name);
        choose(QString::fromLatin1(file.name));
        EXPECT_EQ(stored(), file.name);
        EXPECT_EQ(window().styleSheet(), sheet);
        EXPECT_EQ(labelColour("lblAddress"), labels);
        EXPECT_EQ(menuBarShare(kDefaultPicture), share);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() && top != &window() && !qobject_cast<QMenu*>(top))
                << top->metaObject()->className();
    }
}

}  // namespace
}  // namespace pelto

namespace pelto {
namespace {

// The skins that come with the program read whole: each gives the labels its text colour.
TEST_F(SkinsTest, TheShippedSkinsReadWhole)
{
    const QString shipped = QStringLiteral(PELTO_TEST_DATA_DIR "/../../resources/program/");
    for (const QString& name : {QStringLiteral("default.skn"), QStringLiteral("Skins/Aurora.skn"),
                                QStringLiteral("Skins/Slate.skn")}) {
        QFile file(shipped + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        ASSERT_TRUE(m_browser.writeFile(name, file.readAll()));
    }
    m_browser.create(10000);
    EXPECT_EQ(labelColour("lblAddress"), QColor(Qt::black));
    choose(QStringLiteral("Aurora"));
    EXPECT_EQ(labelColour("lblAddress"), QColor(Qt::white));
    EXPECT_LT(menuBarShare(QColor(Qt::white)), 0.5);
    choose(QStringLiteral("Slate"));
    EXPECT_EQ(labelColour("lblSearch"), QColor(0, 0, 128));
}

}  // namespace
}  // namespace pelto
