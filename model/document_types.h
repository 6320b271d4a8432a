// The document types of the ribbon: display name and the name the service knows. The row is the
// document type's number; the ribbon's document-type commands are ID_DOC_STRUCTURE_FIRST + row.
#pragma once

constexpr int DocumentTypeCount = 6;

struct DocumentTypeRow {
    const char* name;
    const char* serviceName;
};

extern const DocumentTypeRow DocumentTypeTable[DocumentTypeCount];
