/*
 * Fills the table that turns a ribbon row number into the service's document type name.
 */
#include "model/document_types.h"

// Moving a row changes which type a ribbon command stands for.
const DocumentTypeRow DocumentTypeTable[DocumentTypeCount] = {
    {"General", "General"},
    {"Patent", "Patent"},
    {"Scientific", "ResearchPaper"},
    {"News Article", "NewsArticle"},
    {"Fiction Book", "FictionBook"},
    {"Review", "Review"},
};
