// One entry of a reorder list: a top-level term (a concept, or a named-entity type id such as "NE-person")
// and the sub-terms chosen below it. The summary builds these lists from its trees' checks; the service
// client sends them with a request.
#pragma once

#include <string>
#include <vector>

struct ReorderTerm {
    std::string term;
    std::vector<std::string> selection;

    bool operator==(const ReorderTerm& other) const { return term == other.term && selection == other.selection; }
};

using ReorderTermList = std::vector<ReorderTerm>;
