// Where a document comes from. One number for every road that carries a source (the command line, a second
// start, the drops, the main frame's requests) and for the summary made of it.
#pragma once

enum SourceKind : int {
    SOURCE_NONE = 0,            // no source
    SOURCE_FILE = 1,            // a file path
    SOURCE_URL = 2,             // a web address
    SOURCE_CLIPBOARD = 3,       // clipboard text; its summary is named by the title it is given, or "CLIPBOARD CONTENT"
    SOURCE_CLIPBOARD_TEXT = 4,  // clipboard text always named "CLIPBOARD CONTENT"; no road of the main frame
                                // makes one: dropped plain text asks for it and is refused
};
