// The baseline of the start-up and memory benchmarks: the least a program needs to show web
// pages with the engine, nothing else.
//
//   pelto_bench_minimal_view [--mdi] [--off-the-record] [ADDRESS...]
//
// One address: one web view is the window, and the window's caption follows the page's title.
// Several addresses, or --mdi: a bare page area (QMdiArea) of one frameless sub-window per
// address, each covering the whole area, the caption following the active view's title. The views share one profile kept on disk under
// $XDG_DATA_HOME/pelto-bench-minimal/engine/, set up as the browser sets up its own, so that
// both programs pay the same engine costs; --off-the-record takes the engine's default profile,
// which keeps nothing on disk. Every view gets the engine's default renderer process model:
// Chromium flags such as --process-per-site reach both programs the same way, through
// QTWEBENGINE_CHROMIUM_FLAGS.
//
// With PELTO_TRACE set, each step writes "PELTO_TRACE <CLOCK_MONOTONIC seconds> <step>" to
// stderr, for compare.py --steps to set against the spawn time.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

void trace(const char* step)
{
    static const bool on = std::getenv("PELTO_TRACE") != nullptr;
    if (!on)
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "PELTO_TRACE %ld.%09ld %s\n", long(now.tv_sec), long(now.tv_nsec), step);
}

bool benchTitle(const QString& title)
{
    return title.startsWith(QLatin1String("Bench page"));
}

constexpr QSize kWindowSize(1024, 820);  // the browser's first size on a 1280 x 1024 screen

QWebEngineProfile* diskProfile(QObject* owner)
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = data + QStringLiteral("/pelto-bench-minimal/engine/");
    QDir().mkpath(folder);
    trace("profile: folder");
    auto* profile = new QWebEngineProfile(QStringLiteral("Bench"), owner);
    trace("profile: object");
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(folder);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    trace("profile: settings");
    return profile;
}

// Keeps every sub-window frameless over the whole page area, as the browser keeps its pages in
// their own maximised state: every view draws at full size, not only the active one (the area's
// own maximised state would leave the others at their small restored size).
class CoverArea : public QObject {
public:
    explicit CoverArea(QMdiArea* area)
        : QObject(area)
        , m_area(area)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_area->viewport() && event->type() == QEvent::Resize) {
            for (QMdiSubWindow* sub : m_area->subWindowList())
                sub->setGeometry(QRect(QPoint(), m_area->viewport()->size()));
        }
        return false;
    }

private:
    QMdiArea* m_area;
};

QWebEngineView* makeView(QWebEngineProfile* profile, const QString& address)
{
    auto* view = new QWebEngineView;
    if (profile)
        view->setPage(new QWebEnginePage(profile, view));
    trace("page: web control");
    QObject::connect(view, &QWebEngineView::loadStarted, [] { trace("engine: load started"); });
    QObject::connect(view, &QWebEngineView::loadFinished, [] { trace("engine: load finished"); });
    QObject::connect(view, &QWebEngineView::titleChanged, [](const QString& title) {
        if (benchTitle(title))
            trace("engine: title");
    });
    view->load(QUrl::fromUserInput(address));
    trace("navigate: engine asked");
    return view;
}

}  // namespace

int main(int argc, char** argv)
{
    trace("main");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    trace("application object");
    bool mdi = false;
    bool offTheRecord = false;
    QStringList addresses;
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--mdi"))
            mdi = true;
        else if (argument == QLatin1String("--off-the-record"))
            offTheRecord = true;
        else
            addresses.append(argument);
    }
    if (addresses.isEmpty())
        addresses.append(QStringLiteral("about:blank"));
    mdi = mdi || addresses.size() > 1;

    QObject keeper;
    QWebEngineProfile* profile = offTheRecord ? nullptr : diskProfile(&keeper);
    std::unique_ptr<QWidget> window;
    if (!mdi) {
        QWebEngineView* view = makeView(profile, addresses.first());
        QObject::connect(view, &QWebEngineView::titleChanged, view, &QWidget::setWindowTitle);
        window.reset(view);
    } else {
        auto* area = new QMdiArea;
        window.reset(area);
        for (const QString& address : addresses) {
            QWebEngineView* view = makeView(profile, address);
            QMdiSubWindow* sub = area->addSubWindow(view, Qt::FramelessWindowHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(view, &QWebEngineView::titleChanged, area, [area, sub](const QString& title) {
                if (area->activeSubWindow() == sub)
                    area->setWindowTitle(title);
            });
            sub->show();
        }
        area->viewport()->installEventFilter(new CoverArea(area));
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow* sub) {
            if (auto* view = sub ? qobject_cast<QWebEngineView*>(sub->widget()) : nullptr)
                area->setWindowTitle(view->title());
        });
    }
    window->resize(kWindowSize);
    window->show();
    trace("init: show");
    QObject::connect(window.get(), &QWidget::windowTitleChanged, [](const QString& title) {
        if (benchTitle(title))
            trace("caption set");
    });
    QTimer::singleShot(0, [] { trace("event loop"); });
    const int result = app.exec();
    window.reset();  // the views go before their profile
    return result;
}
