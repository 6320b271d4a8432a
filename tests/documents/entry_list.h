// A list of history entries that owns them, as the main frame's list does.
#pragma once

#include <vector>

#include "documents/history_file.h"

struct EntryList {
    std::vector<CHistoryFile*> items;
    EntryList() = default;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;
    ~EntryList()
    {
        for (auto* e : items)
            delete e;
    }
};
