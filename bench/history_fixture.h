// A history file for the history benchmarks: count entries of about 1.2 KB each (a summary of twelve
// sentences, a title and a named entity with letters beyond ASCII), in a temporary folder of its own that
// goes with the object.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "documents/history_file.h"

namespace BenchHistory {

struct OnDisk {
    std::string folder;
    std::string path;
    std::size_t size = 0;

    explicit OnDisk(int count)
    {
        char tmpl[] = "/tmp/quillet_history_bench_XXXXXX";
        folder = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
        path = folder + "/quillet_history.bin";
        std::wstring text;
        for (int i = 0; i < 12; ++i)
            text += L"The ministers agreed on a new quota for crude oil production in Vienna. ";
        std::vector<CHistoryFile*> entries;
        for (int i = 0; i < count; ++i) {
            const std::wstring title = L"Report \u00e9t\u00e9 " + std::to_wstring(i);
            auto* entry = new CHistoryFile(i, L"/home/user/docs/" + title + L".txt", title,
                                           L"Summary: 5 of 42 sentences (12%)", nullptr, 41000.0 + i / 10.0);
            entry->SetContent(text, L"crude oil, oil prices, production quota, ministers.",
                              L"OPEC, Vienna, Z\u00fcrich.");
            entry->SetTopics({"economy.energy", "world.europe"});
            entry->SetSummarySize(12);
            entry->SetTotalItemsCount(42);
            entry->SetStructure(L"autodetect");
            entries.push_back(entry);
        }
        std::string err;
        CHistoryStore(path).Save(entries, err);
        for (CHistoryFile* entry : entries)
            delete entry;
        struct stat st {};
        if (stat(path.c_str(), &st) == 0)
            size = static_cast<std::size_t>(st.st_size);
    }
    ~OnDisk()
    {
        unlink(path.c_str());
        unlink((path + ".bak").c_str());
        rmdir(folder.c_str());
    }
    OnDisk(const OnDisk&) = delete;
    OnDisk& operator=(const OnDisk&) = delete;
};

}  // namespace BenchHistory
