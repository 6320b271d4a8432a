/*
 * Carries summary sources from typed construction to orderly release. The factories each fill the
 * fields of one kind, and the queue then works from three pieces of state: whether the input is
 * ready, how many requests are nested, and what is already waiting. Hold does not test anything,
 * so MustHold has to be asked before it. TakeNext repeats the test and releases one source per
 * call, while TakeAll empties the queue whatever the state.
 */
#include "shell/logic/held_requests.h"

#include <utility>

#include "foundation/errors.h"
#include "foundation/strings.h"
#include "model/source_kind.h"

SummarySource SummarySource::File(const std::wstring& path)
{
    SummarySource source;
    source.kind = Kind::File;
    source.text = path;
    return source;
}

SummarySource SummarySource::Address(const std::wstring& address)
{
    SummarySource source;
    source.kind = Kind::Address;
    source.text = address;
    return source;
}

SummarySource SummarySource::Clipboard()
{
    SummarySource source;
    source.kind = Kind::Clipboard;
    return source;
}

SummarySource SummarySource::Dropped(std::string bytes, bool isAddress)
{
    SummarySource source;
    source.kind = Kind::DroppedData;
    source.bytes = std::move(bytes);
    source.isAddress = isAddress;
    return source;
}

SummarySource SummarySource::DroppedFiles(std::vector<std::wstring> files)
{
    SummarySource source;
    source.kind = Kind::DroppedFiles;
    source.files = std::move(files);
    return source;
}

SummarySource SummarySource::SecondStart(int sourceKind, const std::wstring& text)
{
    SummarySource source;
    switch (sourceKind) {
    case SOURCE_NONE:
        break;  // nothing to summarize
    case SOURCE_FILE:
        source = File(text);
        break;
    case SOURCE_URL:
        source = Address(text);
        break;
    case SOURCE_CLIPBOARD:
        source = Clipboard();
        // The clipboard kind has no text from its factory; the second start's text is kept so that
        // LogName can show it.
        source.text = text;
        break;
    default:
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnCopyData", "MainFrm");
        break;
    }
    // Set after the switch, because each case assigns a whole new source and would wipe an earlier
    // flag.
    source.secondStart = true;
    return source;
}

int SummarySource::SourceKindNumber() const
{
    switch (kind) {
    case Kind::File:
    case Kind::DroppedFiles:
        return SOURCE_FILE;
    case Kind::Address:
        return SOURCE_URL;
    case Kind::Clipboard:
        return SOURCE_CLIPBOARD;
    // Dropped data lands here together with Nothing, so the number alone does not tell the two
    // apart.
    default:
        return SOURCE_NONE;
    }
}

std::string SummarySource::LogName() const
{
    return kind == Kind::DroppedData ? bytes : NsGlobal::ToStdString(text);
}

bool CHeldRequests::MustHold(const SummarySource& source) const
{
    if (source.secondStart) {
        // A second start brings the window forward at once while the start-up asks for the key (what it
        // brings then waits as a source); during a request, or behind held sources, it waits in turn.
        return IsRequestRunning() || (m_inputReady && !m_held.empty());
    }
    return !m_inputReady || IsRequestRunning() || !m_held.empty();
}

void CHeldRequests::Hold(SummarySource source)
{
    m_held.push_back(std::move(source));
}

std::optional<SummarySource> CHeldRequests::TakeNext()
{
    // Once a taken source has begun a request, the depth is above zero and the next call gives
    // none until that request ends.
    if (!m_inputReady || IsRequestRunning() || m_held.empty())
        return std::nullopt;
    SummarySource next = std::move(m_held.front());
    m_held.pop_front();
    return next;
}

std::vector<SummarySource> CHeldRequests::TakeAll()
{
    std::vector<SummarySource> all(std::make_move_iterator(m_held.begin()), std::make_move_iterator(m_held.end()));
    // Moving the elements out leaves the deque as long as before; without this, Count and MustHold
    // would still see waiting sources.
    m_held.clear();
    return all;
}
