/*
 * Serves embedded files by a linear walk over a table whose end is marked by an entry with a null
 * name.
 */
#include "res/resources.h"

#include <cstddef>

namespace QuilletRes {

struct Entry { const char* name; const unsigned char* data; std::size_t size; };
extern const Entry kEntries[];

bool Find(const std::string& name, std::string& content)
{
    for (const Entry* e = kEntries; e->name != nullptr; ++e) {
        if (name == e->name) {
            // The stored size sets the length, so zero bytes inside a file are kept.
            content.assign(reinterpret_cast<const char*>(e->data), e->size);
            return true;
        }
    }
    return false;
}

std::vector<std::string> List(const std::string& prefix)
{
    std::vector<std::string> names;
    for (const Entry* e = kEntries; e->name != nullptr; ++e) {
        // An empty prefix matches every name.
        if (std::string(e->name).compare(0, prefix.size(), prefix) == 0)
            names.emplace_back(e->name);
    }
    return names;
}

}  // namespace QuilletRes
