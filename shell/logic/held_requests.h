// The sources of a summary as the roads take them, typed from the moment their input is read, and the queue
// in which the main frame keeps them back while it cannot take them: summarize requests and drops until the
// start-up has asked for the API key, and those and second starts while a request runs. They come out
// afterwards in the order they came.
#pragma once

#include <optional>
#include <deque>
#include <string>
#include <vector>

struct SummarySource {
    enum class Kind {
        Nothing,       // a second start that brought no source
        File,          // text: the path
        Address,       // text: the web address
        Clipboard,     // the clipboard's text when the road runs
        DroppedData,   // bytes: what a view or a pane was given; isAddress for a list of addresses
        DroppedFiles,  // files: what was dropped on the window
    };
    Kind kind = Kind::Nothing;
    std::wstring text;
    std::string bytes;
    bool isAddress = false;
    std::vector<std::wstring> files;
    // Brought by a second start: the window comes forward when it is taken.
    bool secondStart = false;

    static SummarySource File(const std::wstring& path);
    static SummarySource Address(const std::wstring& address);
    static SummarySource Clipboard();
    static SummarySource Dropped(std::string bytes, bool isAddress);
    static SummarySource DroppedFiles(std::vector<std::wstring> files);
    // A second start's source of the SourceKind; an unknown kind is logged as a failed check and brings none.
    static SummarySource SecondStart(int sourceKind, const std::wstring& text);
    // The SourceKind a second start is logged with.
    int SourceKindNumber() const;
    // What the log names the source by.
    std::string LogName() const;
};

class CHeldRequests {
public:
    // Whether the source must wait now. Once one waits, every later source waits behind it, so their order
    // is kept.
    bool MustHold(const SummarySource& source) const;
    void Hold(SummarySource source);

    // The start-up has asked for the API key.
    void SetInputReady() { m_inputReady = true; }
    bool IsInputReady() const { return m_inputReady; }
    // A request's road, from its first question to its last message box; roads may nest.
    void BeginRequest() { ++m_requestDepth; }
    void EndRequest()
    {
        if (m_requestDepth > 0)
            --m_requestDepth;
    }
    bool IsRequestRunning() const { return m_requestDepth > 0; }

    // The oldest held source, when sources may be taken now; none while a request runs or before the
    // start-up is over.
    std::optional<SummarySource> TakeNext();
    // Every held source, oldest first; the queue is left empty.
    std::vector<SummarySource> TakeAll();
    std::size_t Count() const { return m_held.size(); }

private:
    std::deque<SummarySource> m_held;
    bool m_inputReady = false;
    int m_requestDepth = 0;
};
