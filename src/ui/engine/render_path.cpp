#include "ui/engine/render_path.h"

#include "core/system/render_choice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace pelto::ui {

namespace {

// The renderer's name as the driver gives it; empty when OpenGL cannot be used at all.
std::string openGLRendererName()
{
    QOpenGLContext context;
    if (QOpenGLContext* shared = QOpenGLContext::globalShareContext())
        context.setFormat(shared->format());
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::string result = name ? name : "";
    context.doneCurrent();
    return result;
}

}  // namespace

RenderPath ChooseRenderPath()
{
    RenderPath path;
    const QByteArray chosen = qgetenv("QT_QUICK_BACKEND");
    if (!chosen.isEmpty()) {
        path.software = chosen == "software";
        return path;
    }
    path.software = core::IsSoftwareRenderer(openGLRendererName());
    return path;
}

void ApplyRenderPath(const RenderPath& path)
{
    if (path.software && qgetenv("QT_QUICK_BACKEND").isEmpty())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void SetEngineStartFlags()
{
    const bool software = QQuickWindow::graphicsApi() == QSGRendererInterface::Software;
    const std::string flags = core::EngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString(), software);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
}

}  // namespace pelto::ui
