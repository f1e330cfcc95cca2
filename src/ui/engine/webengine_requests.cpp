#include "ui/engine/webengine_control.h"

#include "ui/engine/user_prompts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <functional>
#include <utility>

// What a document asks of the window around it: the user's answers to its dialogs, its
// certificate and permission questions, a size and position for its window, and full screen.

namespace pelto::ui {

namespace {

QString featureText(QWebEnginePage::Feature feature)
{
    switch (feature) {
    case QWebEnginePage::Notifications:
        return QStringLiteral("show notifications");
    case QWebEnginePage::Geolocation:
        return QStringLiteral("know your location");
    case QWebEnginePage::MediaAudioCapture:
        return QStringLiteral("use your microphone");
    case QWebEnginePage::MediaVideoCapture:
        return QStringLiteral("use your camera");
    case QWebEnginePage::MediaAudioVideoCapture:
        return QStringLiteral("use your camera and microphone");
    case QWebEnginePage::MouseLock:
        return QStringLiteral("take over the mouse pointer");
    case QWebEnginePage::DesktopVideoCapture:
        return QStringLiteral("record your screen");
    case QWebEnginePage::DesktopAudioVideoCapture:
        return QStringLiteral("record your screen and sound");
    }
    return QStringLiteral("use a feature of your computer");
}

// Certificate exceptions hold for a host and port, as the engine keeps them.
QString exceptionKey(const QUrl& address)
{
    return address.host().toLower() + QLatin1Char(':') + QString::number(address.port(443));
}

// The top-level window a document shows in while full screen; closing or Esc leaves.
class FullScreenWindow : public QWidget {
public:
    explicit FullScreenWindow(std::function<void()> leave)
        : QWidget(nullptr, Qt::Window)
        , m_leave(std::move(leave))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        QObject::connect(escape, &QShortcut::activated, this, [this] { m_leave(); });
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        m_leave();
    }
    // Keys the document does not handle come back to the view's parent, which is this window.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            m_leave();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_leave;
};

}  // namespace

void WebEngineControl::onJavaScriptAlert(const QUrl& origin, const QString& message)
{
    m_prompts.alert(origin, message);
}

bool WebEngineControl::onJavaScriptConfirm(const QUrl& origin, const QString& message)
{
    return m_prompts.confirm(origin, message);
}

bool WebEngineControl::onJavaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                                          QString* result)
{
    const std::optional<QString> answer = m_prompts.prompt(origin, message, defaultValue);
    if (!answer)
        return false;
    if (result)
        *result = *answer;
    return true;
}

void WebEngineControl::onGeometryChangeRequested(const QRect& geometry)
{
    if (m_adoptingWindow) {
        // The opener's window features: a size, and a position only where one was given (the
        // engine gives 0,0 otherwise).
        if (geometry.width() > 0 && geometry.height() > 0) {
            m_askedSize = geometry.size();
            emit WindowSetWidth(geometry.width());
            emit WindowSetHeight(geometry.height());
        }
        if (geometry.x() != 0 || geometry.y() != 0) {
            m_askedPosition = geometry.topLeft();
            emit WindowSetLeft(geometry.x());
            emit WindowSetTop(geometry.y());
        }
        return;
    }

    // A script's resizeTo/moveTo: the engine sends the whole window rectangle without the
    // frame, the asked part changed and the rest as the document believes the window to be:
    // the window as it is, or, until the engine has caught up, what the script asked before.
    // A part equal to either was not asked for.
    QWidget* window = m_view ? m_view->window() : nullptr;
    if (!window)
        return;
    QMargins frame;
    if (const QWindow* handle = window->windowHandle())
        frame = handle->frameMargins();
    const QRect asked = geometry.marginsAdded(frame);
    const QRect current = window->frameGeometry();
    if (asked.size() != current.size() && asked.size() != m_askedSize) {
        m_askedSize = asked.size();
        emit WindowSetWidth(asked.width());
        emit WindowSetHeight(asked.height());
    }
    if (asked.topLeft() != current.topLeft() && asked.topLeft() != m_askedPosition) {
        m_askedPosition = asked.topLeft();
        emit WindowSetLeft(asked.x());
        emit WindowSetTop(asked.y());
    }
}

void WebEngineControl::onCertificateError(const QWebEngineCertificateError& error)
{
    QWebEngineCertificateError answer = error;
    if (!answer.isOverridable()) {
        answer.rejectCertificate();
        return;
    }
    answer.defer();
    QTimer::singleShot(0, this, [this, answer]() mutable {
        if (m_prompts.askCertificateException(answer.url(), answer.description())) {
            m_certificateExceptions->insert(exceptionKey(answer.url()));
            answer.acceptCertificate();
        } else {
            answer.rejectCertificate();
        }
    });
}

void WebEngineControl::onFeaturePermissionRequested(const QUrl& origin, int feature)
{
    const auto asked = QWebEnginePage::Feature(feature);
    QTimer::singleShot(0, this, [this, origin, asked] {
        const bool granted = m_prompts.askPermission(origin, featureText(asked));
        m_page->setFeaturePermission(origin, asked,
                                     granted ? QWebEnginePage::PermissionGrantedByUser
                                             : QWebEnginePage::PermissionDeniedByUser);
    });
}

void WebEngineControl::onFullScreenRequested(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn() == isFullScreen()) {
        request.reject();
        return;
    }
    request.accept();
    if (request.toggleOn())
        enterFullScreen();
    else
        leaveFullScreen();
}

void WebEngineControl::enterFullScreen()
{
    if (m_fullScreenWindow || !m_view)
        return;
    auto* window = new FullScreenWindow([page = QPointer<QWebEnginePage>(m_page)] {
        if (page)
            page->triggerAction(QWebEnginePage::ExitFullScreen);
    });
    window->setWindowTitle(m_page->title());
    window->layout()->addWidget(m_view);
    m_fullScreenWindow = window;
    window->showFullScreen();
    m_view->setFocus(Qt::OtherFocusReason);
}

void WebEngineControl::leaveFullScreen()
{
    if (!m_fullScreenWindow)
        return;
    QWidget* window = m_fullScreenWindow;
    m_fullScreenWindow = nullptr;
    if (m_view && m_container) {
        m_container->layout()->addWidget(m_view);
        m_view->show();
        m_view->setFocus(Qt::OtherFocusReason);
    }
    window->hide();
    // Later: Esc or a close of that window may have brought us here.
    window->deleteLater();
}

int WebEngineControl::secureLockState() const
{
    const QUrl address = m_lostAddress.isEmpty() ? m_page->url() : m_lostAddress;
    if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return kSecureLockUnsecure;
    return m_certificateExceptions->contains(exceptionKey(address)) ? kSecureLockMixed : kSecureLock128Bit;
}

}  // namespace pelto::ui
