// Feeds arbitrary bytes to the history loader as the history file. Reading must end without a crash;
// what was read must write back to records that read again to the same records, and the records read
// must be exactly the bytes the loader says it could read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/history_file.h"
#include "fuzz/fuzz_support.h"
#include "tests/documents/entry_list.h"

namespace {

std::string Bytes(const TlvBuffer& buffer)
{
    return std::string(buffer.begin(), buffer.end());
}

FuzzSupport::Seeds MakeSeeds()
{
    EntryList entries;
    const wchar_t* titles[] = {L"Quarterly report", L"Z\u00fcrich \u00e9t\u00e9 \U0001F600", L""};
    for (int i = 0; i < 3; ++i) {
        auto* entry = new CHistoryFile(i == 2 ? 0 : i, L"/home/ann/" + std::wstring(titles[i]) + L".txt", titles[i],
                                       L"Source: 42 sentences | Summary: 5 sentences (11.9%)", nullptr,
                                       45000.5 + i);
        entry->SetContent(L"The ministers agreed.\nOil prices rose.", L"crude oil, oil prices.", L"OPEC, Vienna.");
        entry->SetTopics({"economy.energy", "world.europe"});
        entry->SetSummarySize(5 + i);
        entry->SetTotalItemsCount(42);
        entry->SetStructure(L"autodetect");
        entries.items.push_back(entry);
    }
    FuzzSupport::Seeds seeds;
    TlvBuffer all;
    CHistoryFile::SaveAll(entries.items, all);
    seeds.emplace_back("three_records.bin", Bytes(all));
    seeds.emplace_back("cut_short.bin", Bytes(all).substr(0, all.size() - all.size() / 3));
    TlvBuffer one;
    entries.items[1]->Save(one);
    seeds.emplace_back("one_record.bin", Bytes(one));
    seeds.emplace_back("empty.bin", "");
    return seeds;
}

void ReadAll(const TlvBuffer& bytes, EntryList& entries, std::uint32_t& readBytes)
{
    CHistoryFile::LoadAll(bytes, entries.items, &readBytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(MakeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TlvBuffer bytes(data, data + size);
    EntryList first;
    std::uint32_t readBytes = 0;
    ReadAll(bytes, first, readBytes);
    if (readBytes > bytes.size() || readBytes != CHistoryFile::GetReadableSize(bytes))
        FuzzSupport::Fail("the loader and the readable size disagree");

    for (const CHistoryFile* entry : first.items) {
        entry->GetTopicsString();
        entry->HasConcept(entry->GetTitle());
        entry->HasNamedEntity(L"vienna");
        CHistoryFile copy(*entry);
        copy = *entry;
    }

    // Writing what was read gives records that all read back, to the same bytes once more.
    TlvBuffer written;
    CHistoryFile::SaveAll(first.items, written);
    EntryList second;
    std::uint32_t secondBytes = 0;
    ReadAll(written, second, secondBytes);
    if (secondBytes != written.size() || second.items.size() != first.items.size())
        FuzzSupport::Fail("written records do not read back whole");
    TlvBuffer rewritten;
    CHistoryFile::SaveAll(second.items, rewritten);
    if (rewritten != written)
        FuzzSupport::Fail("records change when read and written again");
    return 0;
}
