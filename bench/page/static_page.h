// The page benchmarks' static page: running a script for its answer, and the script that turns a filled page
// into one static page with its highlights written in (the paint wait and the program are in page_bench.h).
#pragma once

#include <chrono>
#include <string>

#include <wx/webview.h>

#include "bench/page/page_bench.h"
#include "tests/ui/ui_support.h"

namespace PageBench {

// The filled page as one static page: its markup with every highlight range wrapped in a span styled as the
// highlight is drawn, and the page's own added style rules in a style element.
inline const char* const kStaticPageScript = R"JS(
(function () {
    var styles = {};
    var extra = '';
    document.adoptedStyleSheets.forEach(function (sheet) {
        for (var i = 0; i < sheet.cssRules.length; ++i) {
            var rule = sheet.cssRules[i];
            var m = /^::highlight\(([^)]+)\)/.exec(rule.selectorText || '');
            if (m)
                styles[m[1]] = rule.style.cssText;
            else
                extra += rule.cssText + '\n';
        }
    });
    // Wrapped in a copy of the page outside the document: the live page would lay out and repaint around
    // each change (far slower).
    var root = document.documentElement;
    var copy = root.cloneNode(true);
    function path(node) {
        var steps = [];
        for (; node && node !== root; node = node.parentNode) {
            var i = 0;
            for (var c = node.previousSibling; c; c = c.previousSibling)
                ++i;
            steps.unshift(i);
        }
        return steps;
    }
    function at(steps) {
        var node = copy;
        for (var i = 0; i < steps.length; ++i)
            node = node.childNodes[steps[i]];
        return node;
    }
    // Every range lies inside one text node: each text node of the copy is rebuilt once as text and spans
    // (Range.surroundContents, once per range, takes the engine minutes here).
    var byNode = new Map();
    CSS.highlights.forEach(function (h, name) {
        h.forEach(function (r) {
            if (r.startContainer !== r.endContainer || r.startContainer.nodeType !== Node.TEXT_NODE)
                return;
            var node = at(path(r.startContainer));
            if (!byNode.has(node))
                byNode.set(node, []);
            byNode.get(node).push([r.startOffset, r.endOffset, styles[name] || '']);
        });
    });
    var wrapped = 0;
    byNode.forEach(function (segments, node) {
        segments.sort(function (a, b) { return a[0] - b[0]; });
        var text = node.data;
        var fragment = document.createDocumentFragment();
        var at = 0;
        segments.forEach(function (segment) {
            if (segment[0] < at)
                return;  // overlaps the one before: drawn once
            fragment.appendChild(document.createTextNode(text.slice(at, segment[0])));
            var span = document.createElement('span');
            span.setAttribute('style', segment[2]);
            span.textContent = text.slice(segment[0], segment[1]);
            fragment.appendChild(span);
            at = segment[1];
            ++wrapped;
        });
        fragment.appendChild(document.createTextNode(text.slice(at)));
        node.parentNode.replaceChild(fragment, node);
    });
    var style = document.createElement('style');
    style.textContent = extra;
    copy.querySelector('head').appendChild(style);
    return JSON.stringify({wrapped: wrapped, html: '<!DOCTYPE html>' + copy.outerHTML});
})()
)JS";

// Runs a script in the view and hands back its answer ("" when none came).
inline std::string RunForAnswer(wxWebView* view, const char* script)
{
    bool done = false;
    std::string answer;
    auto onResult = [&](wxWebViewEvent& event) {
        if (event.GetClientData() != &done) {
            event.Skip();
            return;
        }
        done = true;
        answer = event.GetString().utf8_string();
        };
    view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, onResult);
    view->RunScriptAsync(script, &done);
    UiTest::WaitFor([&] { return done; }, std::chrono::seconds(30));
    view->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, onResult);
    return answer;
}

}  // namespace PageBench
