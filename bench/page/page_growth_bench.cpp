// How a tick and a find grow with the summary: a summary page of 500 and of 5,000 sentences, each naming one
// of ten concepts, five of them highlighted. A tick is what the summary view does for a check-box change:
// the highlights of one concept go or come, and nothing else is redrawn or read back. A find is the find
// bar's search for a new phrase found in every sentence ("plain words", then "tells of"): the page marks
// every match, selects the next and tells the bar where it stands among them. Each is timed until the
// page has painted it, in turns with its floor (a page call's round trip and a paint) in one run. Printed:
// the time at each size, and the ratio between the sizes (10x the text; linear is about 10).
// Runs on a real web view: start it under scripts/with-display.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/webview.h>

#include "bench/bench_stats.h"
#include "bench/page/page_bench.h"
#include "tests/ui/ui_support.h"
#include "views/find_bar.h"
#include "views/html_layout.h"
#include "views/page_bridge.h"

namespace {

const wchar_t* const kWords[] = {L"alpha", L"bravo", L"charlie", L"delta", L"echo",
                                 L"foxtrot", L"golf", L"hotel", L"india", L"juliet"};
constexpr int kWordCount = 10;
constexpr int kTurns = 6;
const wchar_t kBackground[] = L"#1cccff";

struct Window {
    wxFrame* frame = nullptr;
    std::shared_ptr<CPageBridge> page;
    CHTMLLayout layout;
    CFindBar* find = nullptr;
    int ready = 0;
};

Window* g_window = nullptr;

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opens the summary page and fills it with the sentences; the first five concepts are highlighted.
void OpenAndFill(int sentences, std::vector<bool>& drawn)
{
    const int before = g_window->ready;
    g_window->page->LoadTemplate(CPageBridge::SummaryTemplate);
    UiTest::WaitFor([&] { return g_window->ready > before; }, std::chrono::seconds(60));
    std::wstring concepts;
    for (int w = 0; w < kWordCount; ++w)
        concepts += (w ? L", " : L"") + std::wstring(kWords[w]);
    std::wstring summary;
    for (int s = 0; s < sentences; ++s)
        summary += L"Sentence " + std::to_wstring(s) + L" tells of " + kWords[s % kWordCount] +
                   L" among plain words.\n";
    CHTMLLayout& layout = g_window->layout;
    layout.SetSkin(L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995");
    layout.SetLinkText(L"<span>Summary</span>");
    layout.SetConceptsText(concepts, false);
    layout.SetNamedEntitiesText(L"", false);
    layout.SetSummaryText(summary);
    layout.DiscardUndo();
    layout.ClearSelection();
    drawn.assign(kWordCount, false);
    for (int w = 0; w < kWordCount / 2; ++w) {
        layout.HighlightWordInSections(kWords[w], kBackground, L"", false);
        drawn[w] = true;
    }
    g_window->page->Flush();
    PageBench::WaitForPaint(g_window->page->GetWebView());
}

// A page call's round trip and a paint.
double Floor()
{
    const auto start = std::chrono::steady_clock::now();
    JsonValue result;
    g_window->page->Call("ping", {}, result);
    PageBench::WaitForPaint(g_window->page->GetWebView());
    return Since(start);
}

// One tick: the concept's highlights go when it was highlighted, else they are drawn.
double Tick(int word, std::vector<bool>& drawn)
{
    const auto start = std::chrono::steady_clock::now();
    if (drawn[word])
        g_window->layout.RemoveWordHighlight(kWords[word], kBackground, L"");
    else
        g_window->layout.HighlightWordInSections(kWords[word], kBackground, L"", false);
    drawn[word] = !drawn[word];
    g_window->page->Flush();
    PageBench::WaitForPaint(g_window->page->GetWebView());
    return Since(start);
}

// One find of a new phrase through the find bar, with its count.
double Find(int turn)
{
    g_window->find->SetPhrase(turn % 2 ? "tells of" : "plain words");
    const auto start = std::chrono::steady_clock::now();
    g_window->find->FindNext(false);
    PageBench::WaitForPaint(g_window->page->GetWebView());
    return Since(start);
}

struct Figures {
    BenchStats::Series floor;
    BenchStats::Series tick;
    BenchStats::Series find;
    wxString status;
};

Figures Measure(int sentences)
{
    Figures figures;
    std::vector<bool> drawn;
    OpenAndFill(sentences, drawn);
    // Each once before the timed turns.
    Floor();
    Tick(kWordCount - 1, drawn);
    Find(1);
    for (int turn = 0; turn < kTurns; ++turn) {
        figures.floor.Add(Floor());
        figures.tick.Add(Tick(turn % kWordCount, drawn));
        figures.find.Add(Find(turn));
    }
    figures.status = g_window->find->GetStatusText();
    g_window->find->Close();
    return figures;
}

// Each size's figure beside its floor, and the growth from 500 to 5,000 sentences.
void Print(const char* what, const BenchStats::Series& small, const BenchStats::Series& large, const Figures& smallFloor,
           const Figures& largeFloor)
{
    BenchStats::PrintFigure(std::string(what) + ", 500 sentences, over a page call and a paint", small, &smallFloor.floor);
    BenchStats::PrintFigure(std::string(what) + ", 5000 sentences, over a page call and a paint", large, &largeFloor.floor);
    const double ratio = small.Median() > 0 ? large.Median() / small.Median() : 0;
    std::printf("%s: 5000 sentences over 500: %.1fx the time for 10x the text (medians)\n", what, ratio);
}

void BM_TickAndFindGrowth(benchmark::State& state)
{
    Figures small;
    Figures large;
    for (auto _ : state) {
        small = Measure(500);
        large = Measure(5000);
    }
    Print("tick of one concept until painted", small.tick, large.tick, small, large);
    Print("find of a phrase in every sentence until painted", small.find, large.find, small, large);
    std::printf("find bar at 5000 sentences: %s\n", large.status.utf8_str().data());
    std::fflush(stdout);
    state.counters["tick_500_ms"] = 1000 * small.tick.Median();
    state.counters["tick_5000_ms"] = 1000 * large.tick.Median();
    state.counters["tick_ratio"] = small.tick.Median() > 0 ? large.tick.Median() / small.tick.Median() : 0;
    state.counters["find_500_ms"] = 1000 * small.find.Median();
    state.counters["find_5000_ms"] = 1000 * large.find.Median();
    state.counters["find_ratio"] = small.find.Median() > 0 ? large.find.Median() / small.find.Median() : 0;
}
BENCHMARK(BM_TickAndFindGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return PageBench::Main(argc, argv, [] {
        Window window;
        window.frame = new wxFrame(nullptr, wxID_ANY, "Page growth benchmark", wxPoint(0, 0), wxSize(1000, 800));
        window.page = CPageBridge::Create(window.frame, wxID_ANY, wxPoint(0, 40), wxSize(1000, 740));
        window.find = new CFindBar(window.frame, [&window] { return window.page; });
        window.find->SetSize(0, 0, 1000, 36);
        window.page->SetEventSink([&window](const PageEvent& event) {
            if (event.kind == PageEvent::Ready) {
                window.layout.Assign(window.page);
                ++window.ready;
            }
        });
        window.page->GetWebView()->AddScriptMessageHandler("bench");
        window.frame->Show();
        g_window = &window;
        benchmark::RunSpecifiedBenchmarks();
        g_window = nullptr;
        window.page.reset();
        window.frame->Destroy();
    });
}
