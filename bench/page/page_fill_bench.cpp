// Opening a summary page and filling and highlighting a 500-sentence summary with 100 concepts and 100
// named entities through the page layer, beside its floor: WebKit loading the same final page as one static
// page, its highlights written into the markup as styled spans (the page layer draws them as the engine's
// custom highlights, which a static page cannot carry). The two are taken in turns, each until the page has
// painted; the ratio of the fill over the static load is printed (aim: at most 1.3 at the median).
// Runs on a real web view: start it under scripts/with-display.
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/webview.h>

#include "bench/bench_stats.h"
#include "bench/page/page_bench.h"
#include "bench/page/static_page.h"
#include "foundation/json_reader.h"
#include "model/named_entity_types.h"
#include "tests/ui/ui_support.h"
#include "views/html_layout.h"
#include "views/page_bridge.h"
#include "views/webkit_view.h"

namespace {

constexpr int Sentences = 500;
constexpr int Concepts = 100;
constexpr int Entities = 100;

struct Content {
    std::wstring header = L"<a id=\"clickObj\" href=\"file:///tmp/report.txt\">report.txt</a><br><span>Source: 2000 sentences | Summary: 500 sentences (25.0%)</span>";
    std::wstring concepts;
    std::wstring entities;
    std::wstring summary;
    std::vector<std::wstring> conceptWords;
    std::vector<std::pair<std::wstring, std::wstring>> entityWords;  // name, type id
};

const Content& TheContent()
{
    static const Content content = [] {
        Content c;
        static const wchar_t* const kTypes[] = {L"NE-person", L"NE-org", L"NE-loc", L"NE-date"};
        for (int i = 0; i < Concepts; ++i) {
            c.conceptWords.push_back(L"concept" + std::to_wstring(i));
            c.concepts += (i ? L", " : L"") + c.conceptWords.back();
        }
        for (int i = 0; i < Entities; ++i) {
            c.entityWords.emplace_back(L"Entity" + std::to_wstring(i) + L" Name", kTypes[i % 4]);
            c.entities += (i ? L", " : L"") + c.entityWords.back().first;
        }
        for (int s = 0; s < Sentences; ++s) {
            c.summary += L"Sentence " + std::to_wstring(s) + L" speaks of " + c.conceptWords[s % Concepts] + L" and " +
                         c.entityWords[(s * 7) % Entities].first + L", with some plain words around them and " +
                         c.conceptWords[(s * 3) % Concepts] + L" again.";
            c.summary += (s % 2) ? L"\n\n" : L"\n";
        }
        return c;
    }();
    return content;
}

}  // namespace

// One window with one page, kept for the whole run.
struct UiTestFrame {
    wxFrame* frame = nullptr;
    std::shared_ptr<CPageBridge> page;
    CHTMLLayout layout;
    int ready = 0;
    wxWebView* plain = nullptr;  // the static page's own view, without the page layer
    bool plainLoaded = false;
};

namespace {

UiTestFrame* g_window = nullptr;

using PageBench::kStaticPageScript;
using PageBench::RunForAnswer;
using PageBench::WaitForPaint;

void Fill(CHTMLLayout& layout)
{
    const Content& c = TheContent();
    layout.SetSkin(L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995");
    layout.SetLinkText(c.header);
    layout.SetConceptsText(c.concepts, false);
    layout.SetNamedEntitiesText(c.entities, false);
    layout.SetSummaryText(c.summary);
    layout.DiscardUndo();
    layout.ClearSelection();
    for (const std::wstring& word : c.conceptWords)
        layout.HighlightWordInSections(word, L"#1cccff", L"", false);
    for (const auto& entity : c.entityWords)
        layout.HighlightWordInSections(entity.first, L"transparent", NamedEntityHelper::GetTypeColor(entity.second), true);
}

// The parts of a fill, in seconds: the template's load until the page script says it is ready, the layout's
// calls (those that wait for an answer wait here), the sending of what they posted, and the page's work until
// it has painted.
struct FillTimeline {
    BenchStats::Series ready;
    BenchStats::Series calls;
    BenchStats::Series flush;
    BenchStats::Series paint;
};

// Opens the summary template, fills and highlights it, and waits until the page has painted it.
double OpenAndFill(FillTimeline* timeline = nullptr)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const auto start = Clock::now();
    const int before = g_window->ready;
    g_window->page->LoadTemplate(CPageBridge::SummaryTemplate);
    UiTest::WaitFor([&] { return g_window->ready > before; }, std::chrono::seconds(30));
    const auto ready = Clock::now();
    Fill(g_window->layout);
    const auto called = Clock::now();
    g_window->page->Flush();
    const auto flushed = Clock::now();
    PageBench::WaitForPaint(g_window->page->GetWebView());
    const auto painted = Clock::now();
    if (timeline != nullptr) {
        timeline->ready.Add(seconds(start, ready));
        timeline->calls.Add(seconds(ready, called));
        timeline->flush.Add(seconds(called, flushed));
        timeline->paint.Add(seconds(flushed, painted));
    }
    return seconds(start, painted);
}

// The static page with the highlights written in (see kStaticPageScript); empty when it could not be made.
wxString StaticPageWithHighlights(int& wrapped)
{
    OpenAndFill();
    const JsonValue answer = JsonParseObject(RunForAnswer(g_window->page->GetWebView(), kStaticPageScript));
    wrapped = NsPageValue::IntOf(NsPageValue::Member(answer, "wrapped"));
    return wxString(NsPageValue::TextOf(NsPageValue::Member(answer, "html")));
}

// One load of the static page in the plain view until it has painted; seconds.
double LoadStatic(const wxString& html)
{
    const auto start = std::chrono::steady_clock::now();
    g_window->plainLoaded = false;
    g_window->plain->SetPage(html, wxString());
    UiTest::WaitFor([] { return g_window->plainLoaded; }, std::chrono::seconds(30));
    PageBench::WaitForPaint(g_window->plain);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenFillAndHighlightBesideStaticPage(benchmark::State& state)
{
    int wrapped = 0;
    const wxString html = StaticPageWithHighlights(wrapped);
    if (html.empty() || wrapped == 0) {
        state.SkipWithError("the static page with the highlights could not be made");
        return;
    }
    LoadStatic(html);  // each side once before the timed turns
    OpenAndFill();
    BenchStats::Series fills;
    BenchStats::Series statics;
    FillTimeline timeline;
    for (auto _ : state) {
        statics.Add(LoadStatic(html));
        const double fill = OpenAndFill(&timeline);
        fills.Add(fill);
        state.SetIterationTime(fill);
    }
    state.counters["highlights"] = g_window->layout.GetHighlightCount();
    state.counters["static_spans"] = wrapped;
    BenchStats::Report(state, "page fill and highlight over static page with the highlights", fills, statics);
    BenchStats::PrintFigure("page fill, template loaded until its script is ready", timeline.ready, nullptr);
    BenchStats::PrintFigure("page fill, the layout's calls", timeline.calls, nullptr);
    BenchStats::PrintFigure("page fill, the posted calls sent", timeline.flush, nullptr);
    BenchStats::PrintFigure("page fill, sent until painted", timeline.paint, nullptr);
}
BENCHMARK(BM_OpenFillAndHighlightBesideStaticPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    return PageBench::Main(argc, argv, [] {
        UiTestFrame window;
        window.frame = new wxFrame(nullptr, wxID_ANY, "Page benchmark", wxPoint(0, 0), wxSize(1000, 800));
        window.page = CPageBridge::Create(window.frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 390));
        // The static page's view is of the same backend as the page layer's.
        window.plain = wxWebView::New(window.frame, wxID_ANY, wxString(), wxPoint(0, 400), wxSize(1000, 390),
                                      CWebKitView::kBackend);
        window.page->SetEventSink([&window](const PageEvent& event) {
            if (event.kind == PageEvent::Ready) {
                window.layout.Assign(window.page);
                ++window.ready;
            }
        });
        window.page->GetWebView()->AddScriptMessageHandler("bench");
        window.plain->AddScriptMessageHandler("bench");
        window.plain->Bind(wxEVT_WEBVIEW_LOADED, [&window](wxWebViewEvent&) { window.plainLoaded = true; });
        window.frame->Show();
        g_window = &window;
        benchmark::RunSpecifiedBenchmarks();
        g_window = nullptr;
        window.page.reset();
        window.frame->Destroy();
    });
}
