#include "ui/skins/skins.h"

#include "core/app/menu_caption.h"
#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/skins/skin_choice.h"
#include "core/skins/skin_file.h"
#include "ui/base/action_registry.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QWidget>

#include <utility>

namespace pelto::ui {
namespace {

// A skin file is a header and a handful of pictures of at most 8 MB each: anything much bigger
// is not one, and is not read into memory.
constexpr qint64 kMaxSkinFileBytes = 10 * qint64(core::kMaxSkinPictureBytes) + 4096;
// A dock picture that would take more than this many pixels is not one either.
constexpr qint64 kMaxDockPixels = 4096 * 1024;

// The labels that show their text in the skin's text colour.
constexpr const char* kTextLabels[] = {"lblAddress", "lblSearch", "fpStopper", "lblStatusText"};

QColor paletteColour(const std::string& name)
{
    struct Role {
        const char* name;
        QPalette::ColorRole role;
    };
    static constexpr Role kRoles[] = {
        {"clWindow", QPalette::Base},          {"clWindowText", QPalette::Text},
        {"clBtnFace", QPalette::Button},        {"clBtnText", QPalette::ButtonText},
        {"clMenu", QPalette::Window},           {"clMenuBar", QPalette::Window},
        {"clMenuText", QPalette::WindowText},   {"clCaptionText", QPalette::WindowText},
        {"clHighlight", QPalette::Highlight},   {"clMenuHighlight", QPalette::Highlight},
        {"clHighlightText", QPalette::HighlightedText}, {"clBtnShadow", QPalette::Mid},
        {"clBtnHighlight", QPalette::Light},    {"cl3DDkShadow", QPalette::Shadow},
        {"cl3DLight", QPalette::Midlight},      {"clInfoBk", QPalette::ToolTipBase},
        {"clInfoText", QPalette::ToolTipText},  {"clHotLight", QPalette::Link},
        {"clGrayText", QPalette::PlaceholderText}, {"clActiveCaption", QPalette::Highlight},
    };
    const QPalette palette = QApplication::palette();
    for (const Role& entry : kRoles) {
        if (name == entry.name)
            return palette.color(entry.role);
    }
    // The desktop's other colours (borders, captions, the work space) are shades of its frames.
    return palette.color(QPalette::Window);
}

QColor toColour(const core::SkinColour& colour)
{
    if (!colour.systemName.empty())
        return paletteColour(colour.systemName);
    return QColor::fromRgb(colour.rgb);
}

// A dock picture from its bytes: nothing when they do not hold a picture of a sane size.
std::optional<QPixmap> readPicture(const std::string& data)
{
    QByteArray bytes = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxDockPixels)
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return QPixmap::fromImage(image);
}

}  // namespace

Skins::Skins(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

void Skins::attach(ActionRegistry& actions, QMenu* skinsMenu)
{
    m_actions = &actions;
    m_menu = skinsMenu;
    for (const core::BuiltInSkin& skin : core::BuiltInSkins())
        actions.onTriggered(skin.action, [this, caption = std::string(skin.caption)] { ApplySkin(caption); });
    if (m_menu) {
        m_menu->addSeparator();
        connect(m_menu, &QMenu::aboutToShow, this, &Skins::BuildSkinsMenu);
    }
    updateChecks();
}

void Skins::ApplySkin(const std::string& name)
{
    const QString folder = m_services.programFolder;
    const core::SkinChoice choice = core::ChooseSkin(
        name, [&](const std::string& file) { return QFileInfo(folder + QString::fromStdString(file)).isFile(); });
    m_current = QString::fromStdString(choice.name);
    if (m_services.store)
        m_services.store->WriteSetting(core::key::Skin, choice.name);

    Look look = m_look;
    if (!choice.themeFromFile) {
        look.theme = FindSkinTheme(QString::fromStdString(choice.theme));
        look.backgroundsOnBars = choice.backgroundsOnBars;
    }
    const QString path = folder + QString::fromStdString(choice.file);
    const bool fileRead = QFileInfo(path).isFile() && readFile(path, choice.themeFromFile, look);
    // A skin file that does not read whole changes nothing; a built-in skin still has its theme.
    if (choice.themeFromFile && !fileRead) {
        updateChecks();
        return;
    }
    if (choice.themeFromFile)
        look.backgroundsOnBars = true;
    m_look = look;
    show(m_look);
    updateChecks();
}

bool Skins::readFile(const QString& path, bool themeFromFile, Look& look) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSkinFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    // A header without the pictures after it is a file cut short.
    if (bytes.size() <= qsizetype(core::kSkinHeaderSize))
        return false;
    const std::optional<core::SkinFile> skin = core::ReadSkinFile(std::string_view(bytes.constData(), bytes.size()));
    if (!skin)
        return false;
    Look read = look;
    read.top = QPixmap();
    read.bottom = QPixmap();
    read.pageStrip = QPixmap();
    read.pageImage = QSize();
    for (const core::SkinPicture& picture : skin->pictures) {
        const bool page = picture.name == "ilPage";
        if (picture.name != "bgTop" && picture.name != "bgBottom" && !page)
            continue;
        std::optional<QPixmap> pixmap = readPicture(picture.data);
        if (!pixmap)
            return false;
        if (page) {
            // The page pictures are small: a strip of images of at most 64 pixels a side.
            const QSize image(picture.imageWidth, picture.imageHeight);
            if (image.isEmpty() || image.width() > 64 || image.height() > 64)
                return false;
            read.pageStrip = *pixmap;
            read.pageImage = image;
        } else {
            (picture.name == "bgTop" ? read.top : read.bottom) = *pixmap;
        }
    }
    read.stretchTop = skin->header.stretchTop;
    read.stretchBottom = skin->header.stretchBottom;
    read.text = toColour(skin->header.textColour);
    read.progress = toColour(skin->header.progressColour);
    if (themeFromFile) {
        // A theme the program does not have leaves the one in use.
        if (const SkinTheme* named = FindSkinTheme(QString::fromStdString(skin->header.theme)))
            read.theme = named;
        if (!read.theme)
            read.theme = FindSkinTheme(QStringLiteral("Nexos"));
    }
    look = std::move(read);
    return true;
}

void Skins::show(const Look& look)
{
    QWidget* window = m_services.mainWindow;
    if (look.theme && window)
        window->setStyleSheet(SkinStyleSheet(*look.theme, look.backgroundsOnBars, look.text));
    if (m_services.setDockBackground) {
        const QColor fill = look.theme ? look.theme->dock : QColor();
        m_services.setDockBackground(Dock::Top, fill, look.top, look.stretchTop);
        m_services.setDockBackground(Dock::Bottom, fill, look.bottom, look.stretchBottom);
    }
    if (m_services.setPagePictures)
        m_services.setPagePictures(look.pageStrip, look.pageImage);
    if (!window)
        return;
    if (look.text.isValid()) {
        for (const char* name : kTextLabels) {
            if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name))) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, look.text);
                label->setPalette(palette);
            }
        }
    }
    if (look.progress.isValid()) {
        if (auto* gauge = window->findChild<QProgressBar*>(QStringLiteral("pbStatus"))) {
            QPalette palette = gauge->palette();
            palette.setColor(QPalette::Highlight, look.progress);
            gauge->setPalette(palette);
        }
    }
    if (m_services.initialised && m_services.initialised() && m_services.relayoutDocks)
        m_services.relayoutDocks();
}

void Skins::BuildSkinsMenu()
{
    if (!m_menu)
        return;
    const QDir folder(m_services.programFolder + QString::fromUtf8(core::kSkinsFolder));
    QStringList names;
    if (folder.exists()) {
        names = folder.entryList({QStringLiteral("*") + QString::fromUtf8(core::kSkinFileEnding)},
                                 QDir::Files | QDir::Readable, QDir::Name);
        // An empty folder leaves the list as it was.
        if (names.isEmpty())
            return;
    }
    qDeleteAll(m_fileActions);
    m_fileActions.clear();
    for (const QString& file : names) {
        const std::string name = core::SkinFileCaption(file.toStdString());
        auto* action = new QAction(QString::fromStdString(core::MenuCaption(name, 0)), m_menu);
        action->setObjectName(QStringLiteral("actSkinFile"));
        action->setData(QString::fromStdString(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, name] { ApplySkin(name); });
        m_menu->addAction(action);
        m_fileActions.push_back(action);
    }
    updateChecks();
}

void Skins::updateChecks()
{
    if (m_actions) {
        for (const core::BuiltInSkin& skin : core::BuiltInSkins())
            m_actions->action(skin.action)->setChecked(m_current == QString::fromUtf8(skin.caption));
    }
    for (QAction* action : std::as_const(m_fileActions))
        action->setChecked(action->data().toString() == m_current);
}

}  // namespace pelto::ui
