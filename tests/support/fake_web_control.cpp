#include "support/fake_web_control.h"

#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <utility>

namespace pelto::test {

FakeWebControl::FakeWebControl(QWidget* parent)
    : ui::WebControl(parent)
    , m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("fakeDocument"));
    m_widget->setFocusPolicy(Qt::StrongFocus);
}

FakeWebControl::~FakeWebControl()
{
    delete m_widget.data();
}

void FakeWebControl::Navigate(const QUrl& address, const QByteArray& postData)
{
    posts.append({address, postData});
    hasDocumentValue = true;
}

void FakeWebControl::print(QPrinter* printer, std::function<void(bool ok)> done)
{
    printers.append(printer);
    if (!done)
        done = [](bool) {};
    if (m_heldPrint) {
        done(false);
        return;
    }
    if (holdPrints) {
        m_heldPrint = std::move(done);
        return;
    }
    done(printOk);
}

void FakeWebControl::printToPdf(const QString& filePath, const QPageLayout&, std::function<void(bool ok)> done)
{
    pdfFiles.append(filePath);
    if (done)
        done(printOk);
}

void FakeWebControl::finishPrint(bool ok)
{
    if (m_heldPrint)
        std::exchange(m_heldPrint, nullptr)(ok);
}

void FakeWebControl::savePage(const QString& filePath, ui::SaveFormat format, std::function<void(bool ok)> done)
{
    saves.append({filePath, format});
    if (done)
        done(saveOk);
}

void FakeWebControl::findText(const QString& text, bool backward, bool matchCase,
                              std::function<void(const ui::FindResult&)> done)
{
    finds.append({text, backward, matchCase});
    if (done)
        done(text.isEmpty() ? ui::FindResult {} : findAnswer);
}

void FakeWebControl::highlightWords(const QList<ui::HighlightWord>& words,
                                    std::function<void(const ui::HighlightResult&)> done)
{
    QStringList texts;
    for (const ui::HighlightWord& word : words)
        texts.append(word.text);
    highlights.append(texts);
    if (!documentReachable) {
        if (done)
            done(ui::HighlightResult {});
        return;
    }
    marked.clear();
    ui::HighlightResult result;
    result.reached = true;
    for (const ui::HighlightWord& word : words) {
        const int count = word.text.isEmpty() ? 0 : int(documentText.count(word.text, Qt::CaseInsensitive));
        result.marks += count;
        if (count > 0)
            marked.append(word);
    }
    if (done)
        done(result);
}

void FakeWebControl::findNextKeyword(const QString& text, bool fromTop, std::function<void(std::optional<bool>)> done)
{
    keywordFinds.append({text, fromTop});
    if (!documentReachable) {
        if (done)
            done(std::nullopt);
        return;
    }
    const int at = int(documentText.indexOf(text, fromTop ? 0 : m_findFrom, Qt::CaseInsensitive));
    selectionStart = at;
    m_findFrom = at < 0 ? 0 : at + int(text.size());
    if (done)
        done(at >= 0);
}

bool FakeWebControl::setTextEncoding(const QString& charset)
{
    encodingsSet.append(charset);
    if (!acceptEncoding)
        return false;
    encoding = charset;
    return true;
}

ui::PageProperties FakeWebControl::properties() const
{
    ui::PageProperties known;
    known.title = title;
    known.address = url;
    known.protocol = QUrl(url).scheme();
    known.securityState = securityState;
    return known;
}

void FakeWebControl::requestProperties(std::function<void(const ui::PageProperties&)> done)
{
    ui::PageProperties all = properties();
    all.mimeType = details.mimeType;
    all.encoding = details.encoding;
    all.size = details.size;
    if (done)
        done(all);
}

ui::WebControl* FakeWebControlFactory::createControl(QWidget* parent)
{
    auto* control = new FakeWebControl(parent);
    controls.append(control);
    return control;
}

ui::TfrmPage* OpenShownPage(ui::PageManager& pages, FakeWebControlFactory& controls, const QString& address,
                            const QString& title)
{
    const QList<ui::TfrmPage*> before = pages.pages();
    pages.OpenInNewPage(address.toStdString());
    FakeWebControl* control = controls.last();
    if (!control)
        return nullptr;
    control->url = address;
    control->title = title;
    emit control->TitleChange(title);
    emit control->NavigateComplete2(true, QUrl(address));
    for (ui::TfrmPage* page : pages.pages()) {
        if (!before.contains(page))
            return page;
    }
    return nullptr;
}

}  // namespace pelto::test
