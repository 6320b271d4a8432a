// bench_static_page_load REPLY SOURCE: the floor of a summary page's showing. The service's reply (a file)
// becomes the summary page the program shows for it (SOURCE is the document's path), filled and highlighted
// through the page layer as a summary window fills it; that page, its highlights written in as styled spans,
// is then loaded as one static page into a view of the same, already started engine. Prints
// "static page load: <ms>", the median of five loads until painted, after one that is not counted.
// Exits 1 when the page could not be made. Needs a display.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/webview.h>

#include "bench/page/static_page.h"
#include "documents/doc_summary.h"
#include "documents/summary_layout.h"
#include "foundation/json_reader.h"
#include "foundation/strings.h"
#include "model/named_entity_types.h"
#include "model/source_kind.h"
#include "model/summary.h"
#include "shell/logic/summarize_request.h"
#include "views/html_layout.h"
#include "views/page_bridge.h"
#include "views/webkit_view.h"

namespace {

std::string g_reply;
std::wstring g_source;
int g_result = 1;

// The page of the summary as a window shows it at first: the default colours, every row, the checked
// concepts and the checked entities of the types shown by default highlighted.
void Fill(CHTMLLayout& layout, CDocSummary& doc)
{
    const NsSummaryLayout::ColorScheme& scheme = NsSummaryLayout::SchemeOfLayout(NsSummaryLayout::kDefaultLayout);
    layout.SetSkin(scheme.link, scheme.concepts, scheme.summary, scheme.namedEntities);
    layout.SetLinkText(doc.GetTextHeader());
    layout.SetConceptsText(doc.GetConceptsString(), false);
    layout.SetNamedEntitiesText(doc.GetNamedEntitiesString(), false);
    layout.SetTopicsText(doc.GetTopicsString(), false);
    layout.SetSummaryText(doc.GetSummaryText());
    layout.DiscardUndo();
    layout.ClearSelection();
    for (const std::wstring& word : doc.GetHighlightWords())
        layout.HighlightWordInSections(word, L"#1cccff", L"", false);
    for (const auto& [word, type] : doc.GetHighlightNEWordsExt())
        layout.HighlightWordInSections(word, L"transparent", NamedEntityHelper::GetTypeColor(type), true);
}

void Run()
{
    auto summary = std::make_unique<CSummary>();
    const UISummarizeOptions options;
    summary->Create(g_source, SOURCE_FILE, options.summarySize, options.sizeInPercent);
    std::string err;
    if (summary->AttachXMLString(g_reply, err) != 0) {
        std::fprintf(stderr, "the reply cannot be read: %s\n", err.c_str());
        return;
    }
    summary->SetNETypeCheckState(NamedEntityHelper::DefaultShownTypes());
    CDocSummary doc(nullptr);
    doc.AttachSummary(std::move(summary));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Static page", wxPoint(0, 0), wxSize(1000, 800));
    std::shared_ptr<CPageBridge> page = CPageBridge::Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 390));
    wxWebView* plain = wxWebView::New(frame, wxID_ANY, wxString(), wxPoint(0, 400), wxSize(1000, 390),
                                      CWebKitView::kBackend);
    CHTMLLayout layout;
    int ready = 0;
    bool loaded = false;
    page->SetEventSink([&](const PageEvent& event) {
        if (event.kind == PageEvent::Ready) {
            layout.Assign(page);
            ++ready;
        }
    });
    plain->AddScriptMessageHandler("bench");
    page->GetWebView()->AddScriptMessageHandler("bench");
    plain->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent&) { loaded = true; });
    frame->Show();

    page->LoadTemplate(CPageBridge::SummaryTemplate);
    UiTest::WaitFor([&] { return ready > 0; }, std::chrono::seconds(30));
    Fill(layout, doc);
    page->Flush();
    PageBench::WaitForPaint(page->GetWebView());
    const JsonValue answer =
        JsonParseObject(PageBench::RunForAnswer(page->GetWebView(), PageBench::kStaticPageScript));
    const wxString html(NsPageValue::TextOf(NsPageValue::Member(answer, "html")));
    if (ready > 0 && !html.empty()) {
        std::vector<double> loads;
        for (int turn = 0; turn < 6; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            loaded = false;
            plain->SetPage(html, wxString());
            UiTest::WaitFor([&] { return loaded; }, std::chrono::seconds(30));
            PageBench::WaitForPaint(plain);
            if (turn > 0)
                loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(loads.begin(), loads.end());
        std::printf("static page load: %.1f\n", 1000 * loads[loads.size() / 2]);
        std::fflush(stdout);
        g_result = 0;
    }
    page.reset();
    frame->Destroy();
}

class StaticPageApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override
    {
        CallAfter([this] {
            Run();
            ExitMainLoop();
        });
        return wxApp::OnRun();
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(StaticPageApp);

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_static_page_load REPLY SOURCE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    g_reply.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    g_source = NsGlobal::ToCString(std::string(argv[2]));
    const int started = PageBench::RunApp(new StaticPageApp(), argc, argv);
    return started != 0 ? started : g_result;
}
