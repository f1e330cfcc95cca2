#include "ui/engine/webengine_control.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

// The keyword highlight and find of the engine's control, as scripts in the document.
namespace pelto::ui {

namespace {

// Marking stops after this many marks or this much time, so that a huge document (10 MB of
// text, or a word found on every line) is not held up for long; what is marked by then stays.
constexpr int kMaxHighlightMarks = 10000;
constexpr int kHighlightBudgetMs = 1500;

// The documents a script may reach: the document, then depth first the frames of its own origin
// (the others refuse access and are left out).
const char* const kDocumentsOf = R"js(
function documentsOf(win, out) {
  var doc;
  try { doc = win.document; if (!doc || !doc.documentElement) return out; } catch (e) { return out; }
  out.push(doc);
  var frames;
  try { frames = win.frames; } catch (e) { return out; }
  for (var i = 0; i < frames.length; ++i) documentsOf(frames[i], out);
  return out;
}
)js";

// Each text node with occurrences is replaced by its pieces, the occurrences inside marks; the
// node itself is kept aside, untouched, and put back when the marks go, so that the document is
// as it was. Words are matched together, the earlier word winning where two overlap.
const char* const kHighlightScript = R"js(
(function (args) {
  'use strict';
  var MARK = 'pelto-mark';
  var previous = window.__peltoHighlight;
  window.__peltoHighlight = null;
  if (previous) {
    for (var i = previous.length - 1; i >= 0; --i) {
      var record = previous[i];
      try {
        var first = record.parts[0];
        if (first && first.parentNode) first.parentNode.insertBefore(record.node, first);
        for (var j = 0; j < record.parts.length; ++j) {
          var part = record.parts[j];
          if (part.parentNode) part.parentNode.removeChild(part);
        }
      } catch (e) {}
    }
  }
  var words = args.words;
  if (!words.length) return [0, false];
  var escape = function (text) { return text.replace(/[\\^$.*+?()[\]{}|\/-]/g, '\\$&'); };
  var pattern = new RegExp(words.map(function (w) { return '(' + escape(w.text) + ')'; }).join('|'), 'gi');
  var skipped = {SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEXTAREA: 1, TEMPLATE: 1, TITLE: 1, OPTION: 1,
                 SELECT: 1, IFRAME: 1, OBJECT: 1, 'PELTO-MARK': 1};
  var html = 'http://www.w3.org/1999/xhtml';
  var started = performance.now();
  var overTime = function () { return performance.now() - started > args.budget; };
  var records = [], marks = 0, cut = false;
  var docs = documentsOf(window, []);
  documents:
  for (var d = 0; d < docs.length; ++d) {
    var doc = docs[d];
    var root = doc.body || doc.documentElement;
    var walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT, null);
    var nodes = [];
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      var parent = node.parentNode;
      if (!parent || parent.namespaceURI !== html || skipped[parent.nodeName.toUpperCase()]) continue;
      nodes.push(node);
      if ((nodes.length & 1023) === 0 && overTime()) { cut = true; break; }
    }
    for (var k = 0; k < nodes.length; ++k) {
      if (overTime()) { cut = true; break documents; }
      var textNode = nodes[k], text = textNode.data, parts = [], last = 0, match;
      pattern.lastIndex = 0;
      while ((match = pattern.exec(text)) !== null) {
        if (match[0].length === 0) { pattern.lastIndex++; continue; }
        if (marks >= args.maxMarks) { cut = true; break; }
        var word = 1;
        while (match[word] === undefined) ++word;
        if (match.index > last) parts.push(doc.createTextNode(text.slice(last, match.index)));
        var mark = doc.createElement(MARK);
        mark.style.setProperty('background-color', words[word - 1].colour, 'important');
        mark.appendChild(doc.createTextNode(match[0]));
        parts.push(mark);
        ++marks;
        last = match.index + match[0].length;
      }
      if (parts.length) {
        if (last < text.length) parts.push(doc.createTextNode(text.slice(last)));
        var into = textNode.parentNode;
        for (var p = 0; p < parts.length; ++p) into.insertBefore(parts[p], textNode);
        into.removeChild(textNode);
        records.push({node: textNode, parts: parts});
      }
      if (cut) break documents;
    }
  }
  window.__peltoHighlight = records;
  return [marks, cut];
})
)js";

// The find goes on after the range it selected last; window.find selects the match and brings
// it into view.
const char* const kFindScript = R"js(
(function (args) {
  'use strict';
  var docs = documentsOf(window, []);
  var state = args.fromTop ? null : window.__peltoFind;
  window.__peltoFind = null;
  var first = state ? docs.indexOf(state.doc) : 0;
  if (first < 0) { first = 0; state = null; }
  for (var d = first; d < docs.length; ++d) {
    var doc = docs[d], win = doc.defaultView;
    var selection = win && win.getSelection();
    if (!selection) continue;
    var start = doc.createRange();
    var after = state && d === first ? state.range : null;
    if (after && after.endContainer.isConnected && after.endContainer.ownerDocument === doc)
      start.setStart(after.endContainer, after.endOffset);
    else
      start.setStart(doc.body || doc.documentElement, 0);
    start.collapse(true);
    selection.removeAllRanges();
    selection.addRange(start);
    if (win.find(args.text, false, false, false, false, false, false) && selection.rangeCount) {
      window.__peltoFind = {doc: doc, range: selection.getRangeAt(0).cloneRange()};
      return true;
    }
    selection.removeAllRanges();
  }
  return false;
})
)js";

QString scriptCall(const char* function, const QJsonObject& arguments)
{
    const QString json = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    // The function's text starts on a line of its own: after "return" it must not.
    return QStringLiteral("(function () { %1 return %2(%3); })()")
        .arg(QString::fromUtf8(kDocumentsOf), QString::fromUtf8(function).trimmed(), json);
}

}  // namespace

void WebEngineControl::highlightWords(const QList<HighlightWord>& words, std::function<void(const HighlightResult&)> done)
{
    if (!m_hasDocument || m_showingErrorPage) {
        if (done)
            done(HighlightResult {});
        return;
    }
    QJsonArray list;
    for (const HighlightWord& word : words) {
        if (!word.text.isEmpty())
            list.append(QJsonObject {{QStringLiteral("text"), word.text}, {QStringLiteral("colour"), word.colour}});
    }
    const QJsonObject arguments {{QStringLiteral("words"), list},
                                 {QStringLiteral("maxMarks"), kMaxHighlightMarks},
                                 {QStringLiteral("budget"), kHighlightBudgetMs}};
    m_page->runJavaScript(scriptCall(kHighlightScript, arguments), QWebEngineScript::ApplicationWorld,
                          [done = std::move(done)](const QVariant& answer) {
                              if (!done)
                                  return;
                              const QVariantList parts = answer.toList();
                              HighlightResult result;
                              if (parts.size() == 2) {
                                  result.reached = true;
                                  result.marks = parts[0].toInt();
                                  result.cutShort = parts[1].toBool();
                              }
                              done(result);
                          });
}

void WebEngineControl::findNextKeyword(const QString& text, bool fromTop, std::function<void(std::optional<bool>)> done)
{
    if (!m_hasDocument || m_showingErrorPage || text.isEmpty()) {
        if (done)
            done(std::nullopt);
        return;
    }
    const QJsonObject arguments {{QStringLiteral("text"), text}, {QStringLiteral("fromTop"), fromTop}};
    m_page->runJavaScript(scriptCall(kFindScript, arguments), QWebEngineScript::ApplicationWorld,
                          [done = std::move(done)](const QVariant& answer) {
                              if (!done)
                                  return;
                              if (answer.typeId() != QMetaType::Bool)
                                  done(std::nullopt);
                              else
                                  done(answer.toBool());
                          });
}

}  // namespace pelto::ui
