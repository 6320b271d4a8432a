// The page side of the program's page layer, installed at document start in every page the views show.
// The program calls window.__quilletBridge.run(batch) with a JSON array of [operation, arguments...]
// entries; only the operations of the table below exist, every argument is a JSON value and no value is
// ever evaluated as script or taken as markup except by the operations whose purpose is to set HTML.
// Page events go back as JSON texts through the one message handler "quillet".
(function () {
    'use strict';
    if (window.__quilletBridge)
        return;

    var handles = [null];          // handle number -> node, style sheet or rule
    var handleOf = new WeakMap();  // object -> handle number
    var SELECTION_BACKGROUND = '#8A3C00';  // behind the selection and the find's current match
    var FOCUS_FRAME = '#1450C8';           // around the summary while it has the keyboard
    var FIND_CURRENT_EDGE = '#8833FF';     // the edge of the find's current match
    var epoch = 0;                 // bumped by every change of the document's content
    var observer = null;
    // The program's highlights, one style each: {name, background, color, underline, parts}. A style's ranges
    // lie in a few highlights of at most HIGHLIGHT_RANGES ranges each (its parts, named name, name-1, ...):
    // the engine resolves each highlight's style for every line it paints, and looks through a highlight's
    // ranges at every range added to it or taken from it.
    var styles = {};               // style key -> style
    var partStyles = {};           // highlight name -> the style it is a part of
    var HIGHLIGHT_RANGES = 1024;
    var highlightSheet = null;
    var failures = 0;
    var dirty = false;
    var rebuilt = new WeakMap();   // editable section -> the epoch its boxes were last made anew at
    var refilled = new Set();      // elements whose content an operation of the running batch replaced
    var collected = new Map();     // section -> its text nodes at the epoch they were walked
    // Highlight range -> {text: what it was drawn over, style, part: its highlight, word: the word's key it was
    // drawn for}. A strong map: it keeps the ranges' script objects, which the engine would otherwise make
    // anew (and so unknown to a weak map) after a collection.
    var drawn = new Map();
    var byWord = new Map();        // style name + '\n' + word key -> the set of its ranges (see unhighlight)
    var taken = [];                // highlights an edit took: {style, key, node, anchor, inner, word}
    var search = null;             // the find bar's last search (see searchFor); dropped by any change
    var MAX_TAKEN = 4000;
    var staleReported = -1;        // the epoch the program was last told its highlight texts are stale at
    var summaryFills = 0;          // how often the program set the summary section's content in this page
    var contentTimer = 0;          // the summary's edited text is reported when this fires
    var CONTENT_DELAY_MS = 120;    // the edits of this long go out in one report
    var READY_ELEMENTS = 256;      // at most this many elements with an id are named as the page completes

    var INLINE = {A: 1, ABBR: 1, B: 1, BDI: 1, BDO: 1, BIG: 1, CITE: 1, CODE: 1, DFN: 1, EM: 1, FONT: 1, I: 1,
        KBD: 1, MARK: 1, NOBR: 1, Q: 1, S: 1, SAMP: 1, SMALL: 1, SPAN: 1, STRIKE: 1, STRONG: 1, SUB: 1, SUP: 1,
        TT: 1, U: 1, VAR: 1, WBR: 1};
    var NODE_GET = {tagName: 1, className: 1, id: 1, innerText: 1, innerHTML: 1, outerHTML: 1, textContent: 1,
        colSpan: 1, rowSpan: 1, rowIndex: 1, cellIndex: 1};
    var NODE_SET = {innerText: 1, innerHTML: 1, className: 1, id: 1, colSpan: 1, rowSpan: 1};
    var STYLE_PROPS = {backgroundColor: 1, color: 1, border: 1, borderWidth: 1, borderStyle: 1, fontSize: 1,
        fontFamily: 1, width: 1, height: 1, textDecoration: 1, display: 1};
    var POSITIONS = {beforebegin: 1, afterbegin: 1, beforeend: 1, afterend: 1};
    var COMMANDS = {bold: 1, italic: 1, underline: 1, fontSize: 1, fontName: 1, foreColor: 1, backColor: 1,
        insertHTML: 1, insertText: 1, 'delete': 1, forwardDelete: 1, selectAll: 1, removeFormat: 1,
        justifyLeft: 1, justifyCenter: 1, justifyRight: 1, insertOrderedList: 1, insertUnorderedList: 1,
        indent: 1, outdent: 1, createLink: 1, unlink: 1, strikeThrough: 1, subscript: 1, superscript: 1,
        insertHorizontalRule: 1, formatBlock: 1};

    function post(message) {
        try {
            window.webkit.messageHandlers.quillet.postMessage(JSON.stringify(message));
        } catch (e) {
        }
    }

    function ref(object) {
        if (object === null || object === undefined)
            return 0;
        var h = handleOf.get(object);
        if (h === undefined) {
            h = handles.length;
            handles.push(object);
            handleOf.set(object, h);
        }
        return h;
    }

    function deref(h) {
        var object = (typeof h === 'number' && h > 0 && h < handles.length) ? handles[h] : null;
        if (object === null)
            throw new Error('no such handle');
        return object;
    }

    function element(h) {
        var object = deref(h);
        if (!(object instanceof Element))
            throw new Error('not an element');
        return object;
    }

    function str(value) {
        if (typeof value !== 'string')
            throw new Error('text expected');
        return value;
    }

    function refs(list) {
        var out = [];
        for (var i = 0; i < list.length; ++i)
            out.push(ref(list[i]));
        return out;
    }

    // Attribute names; event handlers and inline documents are never written.
    function safeAttribute(name, forWriting) {
        name = str(name);
        if (!/^[A-Za-z_:][-A-Za-z0-9_:.]*$/.test(name) || (forWriting && (/^on/i.test(name) || /^srcdoc$/i.test(name))))
            throw new Error('attribute refused');
        return name;
    }

    function sectionOf(id) {
        if (id === '')
            return document.body;
        return document.getElementById(str(id));
    }

    function summarySection() {
        return document.getElementById('summaryDIV');
    }

    function inSummary(target) {
        var section = summarySection();
        return !!(section && target && (target === section || section.contains(target)));
    }

    function flushEpoch() {
        if (observer)
            changed(observer.takeRecords());
    }

    // A change of the content: texts walked before are stale, and the highlights follow the edit. A highlight
    // keeps its word while the word stays whole and unchanged, wherever the edit moved it; one whose word the
    // edit changed (or took out of the page) is taken, and comes back when an edit (an undo) puts its word
    // back whole where it stood.
    function changed(records) {
        if (records.length === 0)
            return;
        ++epoch;
        endSearch();
        var edits = editsOf(records);
        var moved = false;
        for (var i = 0; i < records.length && !moved; ++i)
            moved = records[i].type === 'childList';
        followEdits(edits, moved);
    }

    // The edits of each text node the records changed, in order: {at, removed, inserted} in UTF-16 units.
    function editsOf(records) {
        var values = new Map();  // node -> its values before each change
        for (var i = 0; i < records.length; ++i) {
            var record = records[i];
            if (record.type !== 'characterData' || record.oldValue === null)
                continue;
            var list = values.get(record.target);
            if (!list) {
                list = [];
                values.set(record.target, list);
            }
            list.push(record.oldValue);
        }
        var edits = new Map();
        values.forEach(function (list, node) {
            var out = [];
            for (var k = 0; k < list.length; ++k)
                out.push(editBetween(list[k], k + 1 < list.length ? list[k + 1] : node.data));
            edits.set(node, out);
        });
        return edits;
    }

    function editBetween(before, after) {
        var limit = Math.min(before.length, after.length);
        var head = 0;
        while (head < limit && before.charCodeAt(head) === after.charCodeAt(head))
            ++head;
        var tail = 0;
        while (tail < limit - head &&
               before.charCodeAt(before.length - 1 - tail) === after.charCodeAt(after.length - 1 - tail))
            ++tail;
        return {at: head, removed: before.length - head - tail, inserted: after.length - head - tail};
    }

    // Where an offset stands after an edit. A start standing where text is inserted moves behind it (the
    // word it begins moved), an end stays before it; an anchor (a taken word's place) stays before it, so
    // that an undo which puts the word back finds it there. Inside removed text: the edit's place, and how
    // far into the removed text it stood.
    function follow(offset, edit, kind) {
        if (offset < edit.at || (offset === edit.at && (kind !== 'start' || edit.removed > 0)))
            return {offset: offset, inner: 0};
        if (offset >= edit.at + edit.removed)
            return {offset: offset + edit.inserted - edit.removed, inner: 0};
        return {offset: kind === 'end' ? edit.at + edit.inserted : edit.at, inner: offset - edit.at};
    }

    var WORD_CHARACTER = /[\p{L}\p{M}\p{N}_]/u;

    function isWordCharacterAt(data, index, before) {
        if (index < 0 || index >= data.length)
            return false;
        var code = data.charCodeAt(index);
        var text = data.charAt(index);
        if (before && code >= 0xDC00 && code <= 0xDFFF && index > 0)
            text = data.substr(index - 1, 2);
        else if (!before && code >= 0xD800 && code <= 0xDBFF)
            text = data.substr(index, 2);
        return WORD_CHARACTER.test(text);
    }

    // The word stands whole at the offset of the text node (the node's ends count as word ends).
    function wholeWordAt(node, offset, word) {
        if (!node.isConnected || offset < 0 || node.data.substr(offset, word.length) !== word)
            return false;
        return !isWordCharacterAt(node.data, offset - 1, true) &&
               !isWordCharacterAt(node.data, offset + word.length, false);
    }

    function drawnTextOf(range) {
        if (range.startContainer === range.endContainer && range.startContainer.nodeType === 3)
            return range.startContainer.data.substring(range.startOffset, range.endOffset);
        return liveRange(range).toString();
    }

    // Draws the range in the style, for the word's key (text: what it is drawn over).
    function drawRange(style, range, text, key) {
        var part = style.parts[style.parts.length - 1];
        if (part.size >= HIGHLIGHT_RANGES)
            part = addPart(style);
        part.add(range);
        drawn.set(range, {text: text, style: style, part: part, word: key});
        var index = style.name + '\n' + key;
        var set = byWord.get(index);
        if (!set) {
            set = new Set();
            byWord.set(index, set);
        }
        set.add(range);
    }

    // Takes the drawn range away; what it was drawn as (null when it was not drawn by drawRange).
    function undrawRange(range) {
        var entry = drawn.get(range);
        if (!entry)
            return null;
        entry.part.delete(range);
        drawn.delete(range);
        var index = entry.style.name + '\n' + entry.word;
        var set = byWord.get(index);
        if (set) {
            set.delete(range);
            if (set.size === 0)
                byWord.delete(index);
        }
        return entry;
    }

    function addDrawn(style, node, start, word, key) {
        drawRange(style, new StaticRange({startContainer: node, startOffset: start, endContainer: node,
                                          endOffset: start + word.length}), word, key);
    }

    function hasRangeAt(style, key, node, start) {
        var set = byWord.get(style.name + '\n' + key);
        var found = false;
        if (set) {
            set.forEach(function (range) {
                if (range.startContainer === node && range.startOffset === start)
                    found = true;
            });
        }
        return found;
    }

    function followEdits(edits, moved) {
        if (edits.size === 0 && !moved)
            return;
        var newlyTaken = [];
        // Every range the edits reach, gathered before any is drawn again.
        var affected = [];
        for (var name in partStyles) {
            var h = CSS.highlights.get(name);
            if (!h || h.size === 0)
                continue;
            h.forEach(function (range) {
                if (edits.has(range.startContainer) || edits.has(range.endContainer) ||
                    !range.startContainer.isConnected || !range.endContainer.isConnected)
                    affected.push([h, range]);
            });
        }
        for (var k = 0; k < affected.length; ++k) {
            var range = affected[k][1];
            var was = undrawRange(range);
            if (!was) {
                affected[k][0].delete(range);
                continue;
            }
            var node = range.startContainer;
            var word = was.text;
            if (node !== range.endContainer || node.nodeType !== 3)
                continue;  // drawn across nodes: no edit gives it back
            var start = range.startOffset;
            var end = range.endOffset;
            var inner = 0;
            var list = edits.get(node) || [];
            for (var e = 0; e < list.length; ++e) {
                var s = follow(start, list[e], 'start');
                start = s.offset;
                if (s.inner > 0)
                    inner = s.inner;
                end = Math.max(start, follow(end, list[e], 'end').offset);
            }
            if (end - start === word.length && wholeWordAt(node, start, word))
                addDrawn(was.style, node, start, word, was.word);
            else
                newlyTaken.push({style: was.style, key: was.word, node: node, anchor: start, inner: inner, word: word});
        }
        // Taken highlights follow the edits of their node and come back where their word is whole again.
        var left = [];
        for (var t = 0; t < taken.length; ++t) {
            var entry = taken[t];
            var steps = edits.get(entry.node) || [];
            for (var n = 0; n < steps.length; ++n) {
                var a = follow(entry.anchor, steps[n], 'anchor');
                entry.anchor = a.offset;
                if (a.inner > 0)
                    entry.inner = a.inner;
            }
            var back = -1;
            if (steps.length > 0 || moved) {
                if (wholeWordAt(entry.node, entry.anchor, entry.word))
                    back = entry.anchor;
                else if (entry.inner > 0 && wholeWordAt(entry.node, entry.anchor + entry.inner, entry.word))
                    back = entry.anchor + entry.inner;
            }
            if (back >= 0 && !hasRangeAt(entry.style, entry.key, entry.node, back))
                addDrawn(entry.style, entry.node, back, entry.word, entry.key);
            else if (back < 0)
                left.push(entry);
        }
        taken = left.concat(newlyTaken);
        if (taken.length > MAX_TAKEN)
            taken = taken.slice(taken.length - MAX_TAKEN);
    }

    // The text of a section as the program searches it: its text nodes in order, with a line feed
    // wherever a block or a line break stands between two of them, so no word runs across blocks. Shown
    // only: without what the page does not show (display: none), as the user reads it.
    function collect(root, shownOnly) {
        var parts = [];
        var nodes = [];
        var length = 0;
        var separate = false;
        function walk(parent) {
            for (var child = parent.firstChild; child; child = child.nextSibling) {
                if (child.nodeType === 3) {
                    if (separate && length > 0) {
                        parts.push('\n');
                        length += 1;
                    }
                    separate = false;
                    nodes.push([child, length]);
                    parts.push(child.data);
                    length += child.data.length;
                } else if (child.nodeType === 1) {
                    var tag = child.tagName;
                    if (tag === 'SCRIPT' || tag === 'STYLE')
                        continue;
                    if (shownOnly && child.firstChild && window.getComputedStyle(child).display === 'none')
                        continue;
                    var block = !INLINE[tag];
                    if (block)
                        separate = true;
                    walk(child);
                    if (block)
                        separate = true;
                }
            }
        }
        if (root)
            walk(root);
        return {text: parts.join(''), nodes: nodes};
    }

    // The text nodes of a section, walked once per change of the page.
    function nodesOf(section) {
        flushEpoch();
        var known = collected.get(section);
        if (known && known.epoch === epoch)
            return known.nodes;
        var nodes = collect(section).nodes;
        collected.set(section, {epoch: epoch, nodes: nodes});
        return nodes;
    }

    // The text node and offset where a text offset of a section lies; at a node's end for ends.
    function locate(nodes, offset, isEnd) {
        var low = 0;
        var high = nodes.length - 1;
        var found = -1;
        while (low <= high) {
            var mid = (low + high) >> 1;
            if (nodes[mid][1] < offset || (!isEnd && nodes[mid][1] === offset)) {
                found = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        if (found < 0)
            return null;
        var node = nodes[found][0];
        var inner = offset - nodes[found][1];
        if (inner > node.data.length)
            return null;
        return [node, inner];
    }

    function offsetIn(nodes, node, inner) {
        for (var i = 0; i < nodes.length; ++i) {
            if (nodes[i][0] === node)
                return nodes[i][1] + inner;
        }
        return -1;
    }

    // Builds the element's boxes anew, leaving its attributes, focus and selection as they were. The
    // engine does not draw custom highlights in an editable element whose content changed from blocks
    // to text until its boxes are made again.
    function rebuild(e) {
        if (!e.id)
            return;
        var selection = window.getSelection();
        var kept = selection && selection.rangeCount > 0 ? selection.getRangeAt(0).cloneRange() : null;
        var focused = document.activeElement;
        // Hidden for one styling pass by a rule of the program's own sheet: the page's markup stays.
        var sheet = ownSheet();
        var index = sheet.insertRule('#' + CSS.escape(e.id) + ' { display: none !important; }', sheet.cssRules.length);
        void window.getComputedStyle(e).display;
        sheet.deleteRule(index);
        if (focused && focused !== document.activeElement && typeof focused.focus === 'function')
            focused.focus({preventScroll: true});
        if (kept && selection) {
            selection.removeAllRanges();
            selection.addRange(kept);
        }
    }

    // Makes an editable section's boxes anew once per change of the page (see rebuild).
    function renewBoxes(section) {
        if (section && section.isConnected && section.isContentEditable && rebuilt.get(section) !== epoch) {
            rebuild(section);
            rebuilt.set(section, epoch);
        }
    }

    // The style sheet the program adds to the page without touching its markup.
    function ownSheet() {
        if (!highlightSheet) {
            highlightSheet = new CSSStyleSheet();
            document.adoptedStyleSheets = document.adoptedStyleSheets.concat([highlightSheet]);
        }
        return highlightSheet;
    }

    // Ranges for offsets into the sections' texts: [[section id, [start, end, start, end...]], ...].
    // Static ranges: the engine draws them at a fraction of the cost of live ones.
    function rangesOf(sections) {
        var ranges = [];
        for (var i = 0; i < sections.length; ++i) {
            var section = sectionOf(sections[i][0]);
            if (!section)
                continue;
            var nodes = nodesOf(section);
            var offsets = sections[i][1];
            for (var k = 0; k + 1 < offsets.length; k += 2) {
                var from = locate(nodes, offsets[k], false);
                var to = locate(nodes, offsets[k + 1], true);
                if (!from || !to)
                    continue;
                ranges.push(new StaticRange({startContainer: from[0], startOffset: from[1], endContainer: to[0], endOffset: to[1]}));
            }
        }
        return ranges;
    }

    function liveRange(range) {
        var live = document.createRange();
        live.setStart(range.startContainer, range.startOffset);
        live.setEnd(range.endContainer, range.endOffset);
        return live;
    }

    function colour(property, value) {
        return (typeof value === 'string' && value !== '' && CSS.supports(property, value)) ? value : '';
    }

    function styleKey(background, color, underline) {
        return background + '|' + color + '|' + (underline ? 1 : 0);
    }

    // The style of the highlights drawn in these colours, made at its first use.
    function highlightStyle(background, color, underline) {
        var key = styleKey(background, color, underline);
        var style = styles[key];
        if (style)
            return style;
        style = {name: 'quillet-' + Object.keys(styles).length, background: colour('background-color', background),
                 color: colour('color', color), underline: !!underline, parts: []};
        addPart(style);
        styles[key] = style;
        return style;
    }

    // A new highlight of the style, drawn above its parts before; the new one.
    function addPart(style) {
        var name = style.name + (style.parts.length > 0 ? '-' + style.parts.length : '');
        var rule = '::highlight(' + name + ') {';
        if (style.background)
            rule += ' background-color: ' + style.background + ';';
        if (style.color)
            rule += ' color: ' + style.color + ';';
        if (style.underline)  // the engine ignores the shorthand with a colour inside highlights
            rule += ' text-decoration-line: underline;' + (style.color ? ' text-decoration-color: ' + style.color + ';' : '');
        rule += ' }';
        // A rule added to the sheet adopted since the load (see DOMContentLoaded) takes effect without the
        // whole page being styled anew.
        var sheet = ownSheet();
        sheet.insertRule(rule, sheet.cssRules.length);
        var part = new Highlight();
        CSS.highlights.set(name, part);
        style.parts.push(part);
        partStyles[name] = style;
        return part;
    }

    function selectionInfo() {
        var selection = window.getSelection();
        if (!selection || selection.rangeCount === 0)
            return {kind: 'none', element: 0, text: '', html: ''};
        var range = selection.getRangeAt(0);
        var container = range.commonAncestorContainer;
        var only = null;
        if (!range.collapsed && range.startContainer === range.endContainer && range.startContainer.nodeType === 1 &&
            range.endOffset === range.startOffset + 1) {
            var node = range.startContainer.childNodes[range.startOffset];
            if (node && node.nodeType === 1 && /^(IMG|TABLE|HR|INPUT|SELECT|TEXTAREA|BUTTON|OBJECT)$/.test(node.tagName))
                only = node;
        }
        var holder = document.createElement('div');
        holder.appendChild(range.cloneContents());
        var parent = container.nodeType === 1 ? container : container.parentElement;
        return {
            kind: only ? 'control' : 'text',
            element: ref(only || parent),
            text: selection.toString(),
            html: holder.innerHTML
        };
    }

    // The find bar's search. The page's shown text is walked once per change of the page and searched with
    // indexOf; every match is drawn in one highlight of its own, beneath the program's highlights, and the
    // match the bar moves to becomes the page's selection.
    var FIND_HIGHLIGHT = 'quillet-find';
    // The matches are drawn in highlights of this many ranges each: the engine looks through a highlight's
    // ranges at every range added to it.
    var FIND_RANGES = 256;
    var findHighlights = [];       // quillet-find-0, quillet-find-1, ...

    // Lower case for a search that ignores case, one UTF-16 unit for one, so that offsets stay the text's: a
    // character whose lower case is longer keeps its own.
    function folded(text) {
        var lower = text.toLowerCase();
        if (lower.length === text.length)
            return lower;
        var parts = [];
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i).toLowerCase();
            parts.push(c.length === 1 ? c : text.charAt(i));
        }
        return parts.join('');
    }

    // The matches of a phrase in the page's shown text, in order and not overlapping: {phrase, matchCase,
    // text, nodes, index: text node -> its place in nodes, at: [offset...], drawn}. The find bar's search
    // (kept) stays until the page changes or another phrase is searched for; a look that is not kept leaves
    // it alone.
    function searchFor(phrase, matchCase, keep) {
        flushEpoch();
        if (search && search.phrase === phrase && search.matchCase === matchCase)
            return search;
        var found = search ? {text: search.text, nodes: search.nodes, index: search.index}
                           : collect(document.body, true);
        if (!found.index) {
            found.index = new Map();
            for (var n = 0; n < found.nodes.length; ++n)
                found.index.set(found.nodes[n][0], n);
        }
        var haystack = matchCase ? found.text : folded(found.text);
        var needle = matchCase ? phrase : folded(phrase);
        var at = [];
        if (needle.length > 0) {
            for (var i = haystack.indexOf(needle); i >= 0; i = haystack.indexOf(needle, i + needle.length))
                at.push(i);
        }
        found = {phrase: phrase, matchCase: matchCase, text: found.text, nodes: found.nodes, index: found.index,
                 at: at, drawn: false};
        if (keep) {
            endSearch();
            search = found;
        }
        return found;
    }

    // Takes the find's marks away; the selection stays.
    function endSearch() {
        search = null;
        for (var i = 0; i < findHighlights.length; ++i)
            findHighlights[i].clear();
        if (currentMatch)
            currentMatch.clear();
    }

    // The offset in the searched text of a boundary point: inside a text node, that node's place; elsewhere,
    // that of the first text node after it (the text's end when none follows).
    function textOffset(found, container, offset) {
        var n = found.index.get(container);
        if (n !== undefined)
            return found.nodes[n][1] + Math.min(offset, container.length);
        var point = document.createRange();
        point.setStart(container, offset);
        var low = 0;
        var high = found.nodes.length;
        while (low < high) {
            var mid = (low + high) >> 1;
            if (point.comparePoint(found.nodes[mid][0], 0) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        return low < found.nodes.length ? found.nodes[low][1] : found.text.length;
    }

    // Where the selection starts and ends in the searched text; null without a selection.
    function selectionPlace(found) {
        var selection = window.getSelection();
        if (!selection || selection.rangeCount === 0)
            return null;
        var range = selection.getRangeAt(0);
        return {start: textOffset(found, range.startContainer, range.startOffset),
                end: textOffset(found, range.endContainer, range.endOffset)};
    }

    // The index of the first match at or after an offset (the count when none is).
    function firstMatchFrom(at, offset) {
        var low = 0;
        var high = at.length;
        while (low < high) {
            var mid = (low + high) >> 1;
            if (at[mid] < offset)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }

    // The 1-based number of the match starting at the offset; 0 when none does.
    function matchNumberAt(found, offset) {
        var i = firstMatchFrom(found.at, offset);
        return i < found.at.length && found.at[i] === offset ? i + 1 : 0;
    }

    function matchRange(found, i) {
        var from = locate(found.nodes, found.at[i], false);
        var to = locate(found.nodes, found.at[i] + found.phrase.length, true);
        return from && to ? new StaticRange({startContainer: from[0], startOffset: from[1], endContainer: to[0],
                                             endOffset: to[1]}) : null;
    }

    // Every match in the find's highlight, drawn beneath the program's highlights.
    function drawMatches(found) {
        if (found.drawn)
            return;
        found.drawn = true;
        found.ranges = [];
        found.current = -1;
        for (var i = 0; i < found.at.length; ++i) {
            var part = Math.floor(i / FIND_RANGES);
            if (part === findHighlights.length) {
                var name = FIND_HIGHLIGHT + '-' + part;
                var sheet = ownSheet();
                sheet.insertRule('::highlight(' + name + ') { background-color: #ffff00; }', sheet.cssRules.length);
                var h = new Highlight();
                h.priority = -1;
                CSS.highlights.set(name, h);
                findHighlights.push(h);
            }
            var range = matchRange(found, i);
            found.ranges.push(range);
            if (range)
                findHighlights[part].add(range);
        }
    }

    // The match the bar stands on is left out of the marks, so that it shows as the selection does; the one it
    // stood on before is marked again.
    var currentMatch = null;       // quillet-find-current: the match the bar stands on, above every highlight
    function markCurrent(found, current) {
        if (!currentMatch) {
            var sheet = ownSheet();
            // Lines above and below the match in a violet that no highlight of any style uses: the match keeps
            // its edge on a ground of any colour. Only the highlight draws them; the text is not touched.
            sheet.insertRule('::highlight(' + FIND_HIGHLIGHT + '-current) { background-color: ' + SELECTION_BACKGROUND +
                             '; color: #ffffff; text-decoration-line: underline overline; text-decoration-color: ' +
                             FIND_CURRENT_EDGE + '; text-decoration-thickness: 2px; }', sheet.cssRules.length);
            currentMatch = new Highlight();
            currentMatch.priority = 1000;
            CSS.highlights.set(FIND_HIGHLIGHT + '-current', currentMatch);
        }
        currentMatch.clear();
        var previous = found.current;
        if (previous >= 0 && found.ranges[previous])
            findHighlights[Math.floor(previous / FIND_RANGES)].add(found.ranges[previous]);
        found.current = -1;
        if (current >= 0 && found.ranges[current]) {
            findHighlights[Math.floor(current / FIND_RANGES)].delete(found.ranges[current]);
            currentMatch.add(found.ranges[current]);
            found.current = current;
        }
    }

    // Scrolls the range into view (centred, as far as its scrolling boxes allow) where it is out of view.
    function reveal(range) {
        function shift(low, high, boxLow, boxHigh) {
            return low < boxLow || high > boxHigh ? (low + high) / 2 - (boxLow + boxHigh) / 2 : 0;
        }
        var start = range.startContainer;
        for (var e = start.nodeType === 1 ? start : start.parentElement; e && e !== document.body &&
             e !== document.documentElement; e = e.parentElement) {
            if (e.scrollHeight <= e.clientHeight && e.scrollWidth <= e.clientWidth)
                continue;
            var style = window.getComputedStyle(e);
            if (!/auto|scroll|overlay/.test(style.overflowX + ' ' + style.overflowY))
                continue;
            var r = range.getBoundingClientRect();
            var box = e.getBoundingClientRect();
            e.scrollTop += shift(r.top, r.bottom, box.top + e.clientTop, box.top + e.clientTop + e.clientHeight);
            e.scrollLeft += shift(r.left, r.right, box.left + e.clientLeft, box.left + e.clientLeft + e.clientWidth);
        }
        var rect = range.getBoundingClientRect();
        var root = document.documentElement;
        window.scrollBy(shift(rect.left, rect.right, 0, root.clientWidth || window.innerWidth),
                        shift(rect.top, rect.bottom, 0, root.clientHeight || window.innerHeight));
    }

    var OPS = {
        ping: function () { return true; },
        layout: function () { return document.body ? document.body.offsetHeight : 0; },
        byId: function (id) { return ref(document.getElementById(str(id))); },
        byTag: function (tag) { return refs(document.getElementsByTagName(str(tag))); },
        documentInfo: function () {
            return {title: document.title, url: document.URL, designMode: document.designMode};
        },
        setDesignMode: function (on) { document.designMode = on ? 'on' : 'off'; return true; },
        htmlText: function () { return document.documentElement ? document.documentElement.outerHTML : ''; },
        body: function () { return ref(document.body); },
        nodeGet: function (h, name) {
            if (!NODE_GET[name])
                throw new Error('property refused');
            var value = element(h)[name];
            return value === undefined || value === null ? '' : value;
        },
        nodeSet: function (h, name, value) {
            if (!NODE_SET[name])
                throw new Error('property refused');
            var e = element(h);
            e[name] = (name === 'colSpan' || name === 'rowSpan') ? Number(value) : str(value);
            if (name === 'innerText' || name === 'innerHTML') {
                refilled.add(e);
                if (e === summarySection())
                    ++summaryFills;  // a report still to come carries the number, so an older one is known
            }
            return true;
        },
        attrGet: function (h, name) { return element(h).getAttribute(safeAttribute(name)); },
        attrSet: function (h, name, value) { element(h).setAttribute(safeAttribute(name, true), str(value)); return true; },
        attrRemove: function (h, name) {
            var e = element(h);
            name = safeAttribute(name);
            if (!e.hasAttribute(name))
                return false;
            e.removeAttribute(name);
            return true;
        },
        styleGet: function (h, name) {
            if (!STYLE_PROPS[name])
                throw new Error('style refused');
            var object = deref(h);
            return (object instanceof Element ? object.style : object.style)[name] || '';
        },
        styleSet: function (h, name, value) {
            if (!STYLE_PROPS[name])
                throw new Error('style refused');
            endSearch();  // what the page shows may change
            deref(h).style[name] = str(value);
            return true;
        },
        parent: function (h) { return ref(element(h).parentElement); },
        ancestorByTag: function (h, tag) {
            for (var e = element(h); e; e = e.parentElement) {
                if (e.tagName === tag)
                    return ref(e);
            }
            return 0;
        },
        ancestorNotIn: function (h, list) {
            str(list);
            for (var e = element(h); e; e = e.parentElement) {
                if (list.indexOf('<' + e.tagName + '>') < 0)
                    return ref(e);
            }
            return 0;
        },
        dirty: function () { return dirty; },
        setDirty: function (value) { dirty = !!value; return true; },
        children: function (h) { return refs(element(h).children); },
        nextElement: function (h) { return ref(deref(h).nextElementSibling); },
        previousElement: function (h) { return ref(deref(h).previousElementSibling); },
        remove: function (h, keepContent) {
            var e = element(h);
            if (!e.parentNode)
                return false;
            if (keepContent) {
                while (e.firstChild)
                    e.parentNode.insertBefore(e.firstChild, e);
            }
            e.parentNode.removeChild(e);
            return true;
        },
        append: function (h, child) { return ref(element(h).appendChild(element(child))); },
        appendNew: function (h, tag) {
            tag = str(tag);
            if (!/^[A-Za-z][A-Za-z0-9]*$/.test(tag))
                throw new Error('tag refused');
            var e = element(h);
            return ref(e.appendChild(e.ownerDocument.createElement(tag)));
        },
        insertAdjacent: function (h, where, html) {
            where = str(where).toLowerCase();
            if (!POSITIONS[where])
                throw new Error('position refused');
            element(h).insertAdjacentHTML(where, str(html));
            return true;
        },
        focus: function (h) {
            var e = element(h);
            if (typeof e.focus !== 'function')
                return false;
            e.focus();
            return true;
        },
        // The element's box in the view's coordinates (CSS pixels).
        rect: function (h) {
            var r = element(h).getBoundingClientRect();
            return {x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height)};
        },
        focusDocument: function () {
            window.focus();
            return true;
        },
        // The keyboard has come to the page: the caret stays where it was; a page without one gets it at the
        // start of the summary.
        placeCaret: function () {
            var selection = window.getSelection();
            var section = summarySection();
            if (!selection || selection.rangeCount > 0 || !section)
                return false;
            section.focus({preventScroll: true});
            var range = document.createRange();
            range.setStart(section, 0);
            range.collapse(true);
            selection.removeAllRanges();
            selection.addRange(range);
            return true;
        },
        rows: function (h) { var e = element(h); return e.rows ? refs(e.rows) : []; },
        cells: function (h) { var e = element(h); return e.cells ? refs(e.cells) : []; },
        insertRow: function (h, index) { return ref(element(h).insertRow(Number(index))); },
        deleteRow: function (h, index) { element(h).deleteRow(Number(index)); return true; },
        insertCell: function (h, index) { return ref(element(h).insertCell(Number(index))); },
        deleteCell: function (h, index) { element(h).deleteCell(Number(index)); return true; },
        // The cells of a table's first rows get one colour per row: [colour of row 0, row 1, ...].
        rowColours: function (h, colours) {
            var rows = element(h).rows;
            if (!rows)
                return false;
            for (var r = 0; r < colours.length && r < rows.length; ++r) {
                var cells = rows[r].cells;
                for (var c = 0; c < cells.length; ++c)
                    cells[c].setAttribute('bgcolor', str(colours[r]));
            }
            return true;
        },
        inlineSheet: function () {
            var sheets = document.styleSheets;
            for (var i = 0; i < sheets.length; ++i) {
                if (!sheets[i].href)
                    return ref(sheets[i]);
            }
            return 0;
        },
        findRule: function (sheet, selector) {
            var rules = deref(sheet).cssRules;
            selector = str(selector).toLowerCase();
            for (var i = 0; i < rules.length; ++i) {
                if (rules[i].selectorText !== undefined && rules[i].selectorText.toLowerCase() === selector)
                    return ref(rules[i]);
            }
            return 0;
        },
        hasRules: function (sheet) { return !!deref(sheet).cssRules; },
        addRule: function (sheet, selector, text) {
            var s = deref(sheet);
            s.insertRule(str(selector) + ' { ' + str(text) + ' }', s.cssRules.length);
            return true;
        },
        selection: function () { return selectionInfo(); },
        replaceSelection: function (html) {
            var selection = window.getSelection();
            if (!selection || selection.rangeCount === 0)
                return false;
            var range = selection.getRangeAt(0);
            var host = range.commonAncestorContainer;
            host = host.nodeType === 1 ? host : host.parentElement;
            if (host && host.isContentEditable)
                return document.execCommand('insertHTML', false, str(html));
            range.deleteContents();
            range.insertNode(range.createContextualFragment(str(html)));
            return true;
        },
        exec: function (command, value) {
            if (!COMMANDS[command])
                throw new Error('command refused');
            return document.execCommand(command, false, value === null ? undefined : String(value));
        },
        commandState: function (command) {
            if (!COMMANDS[command])
                throw new Error('command refused');
            return {supported: document.queryCommandSupported(command), enabled: document.queryCommandEnabled(command),
                state: document.queryCommandState(command), value: document.queryCommandValue(command)};
        },
        // The editability of elements by id, exactly: {v: null} where the attribute is absent.
        editableGet: function (ids) {
            var out = [];
            for (var i = 0; i < ids.length; ++i) {
                var e = document.getElementById(str(ids[i]));
                out.push({v: e ? e.getAttribute('contenteditable') : null});
            }
            return out;
        },
        editableSet: function (ids, values) {
            for (var i = 0; i < ids.length; ++i) {
                var e = document.getElementById(str(ids[i]));
                if (!e)
                    continue;
                if (values[i] === null)
                    e.removeAttribute('contenteditable');
                else
                    e.setAttribute('contenteditable', str(values[i]));
            }
            return true;
        },
        // New nodes for a section's content, so the editor's undo steps no longer reach the page.
        renewContent: function (id) {
            var e = document.getElementById(str(id));
            if (!e)
                return false;
            var copy = e.cloneNode(true);
            var nodes = [];
            while (copy.firstChild)
                nodes.push(copy.removeChild(copy.firstChild));
            e.replaceChildren.apply(e, nodes);
            refilled.add(e);
            return true;
        },
        texts: function (ids) {
            flushEpoch();
            var out = [];
            for (var i = 0; i < ids.length; ++i) {
                var section = sectionOf(ids[i]);
                var walked = section ? collect(section) : null;
                if (walked)
                    collected.set(section, {epoch: epoch, nodes: walked.nodes});
                out.push({v: walked ? walked.text : null});
            }
            return {epoch: epoch, texts: out};
        },
        // Wraps each range (as for highlight) in a FONT element with the background; changes the markup.
        markWords: function (background, textEpoch, sections) {
            flushEpoch();
            if (textEpoch !== epoch)
                return -1;
            var bg = colour('background-color', str(background));
            var ranges = rangesOf(sections).map(liveRange);  // live: they follow the wrapping
            var marked = 0;
            for (var r = 0; r < ranges.length; ++r) {
                var font = document.createElement('font');
                font.id = 'markWord';
                font.style.backgroundColor = bg;
                try {
                    ranges[r].surroundContents(font);
                    ++marked;
                } catch (e) {
                }
            }
            return marked;
        },
        // Adds highlight ranges drawn in one style: [[section id, [start, end, start, end...]], ...]; the
        // offsets are those of texts() at the given epoch. With a word, they are that word's own (see
        // unhighlight). -1 when the page changed since: the program is told once for that change.
        highlight: function (background, color, underline, textEpoch, sections, word) {
            flushEpoch();
            if (textEpoch !== epoch) {
                if (staleReported !== epoch) {
                    staleReported = epoch;
                    post({type: 'stale'});
                }
                return -1;
            }
            var style = highlightStyle(str(background), str(color), !!underline);
            var key = word === undefined ? '' : str(word);
            for (var s = 0; s < sections.length; ++s)
                renewBoxes(sectionOf(sections[s][0]));
            var ranges = rangesOf(sections);
            for (var i = 0; i < ranges.length; ++i)
                drawRange(style, ranges[i], drawnTextOf(ranges[i]), key);
            return ranges.length;
        },
        // Takes away the ranges drawn for the word in that style (see highlight); how many went.
        unhighlight: function (background, color, underline, word) {
            var style = styles[styleKey(str(background), str(color), !!underline)];
            var key = str(word);
            if (!style)
                return 0;
            flushEpoch();
            var set = byWord.get(style.name + '\n' + key);
            var removed = 0;
            if (set) {
                Array.from(set).forEach(function (range) {
                    if (undrawRange(range))
                        ++removed;
                });
            }
            taken = taken.filter(function (entry) { return entry.style !== style || entry.key !== key; });
            return removed;
        },
        clearHighlights: function () {
            flushEpoch();
            taken = [];
            drawn.clear();
            byWord.clear();
            var removed = 0;
            for (var name in partStyles) {
                var h = CSS.highlights.get(name);
                if (h) {
                    removed += h.size;
                    h.clear();
                }
            }
            return removed;
        },
        // Every highlight range with its style and its place: the section (by id) and the offsets in
        // that section's text.
        highlights: function (ids) {
            var out = [];
            var sections = [];
            for (var i = 0; i < ids.length; ++i) {
                var s = sectionOf(ids[i]);
                if (s)
                    sections.push([ids[i], s, collect(s).nodes]);
            }
            for (var name in partStyles) {
                var h = CSS.highlights.get(name);
                var style = partStyles[name];
                if (!h)
                    continue;
                h.forEach(function (range) {
                    var place = {section: '', start: -1, end: -1};
                    for (var k = 0; k < sections.length; ++k) {
                        if (sections[k][1].contains(range.startContainer)) {
                            place.section = sections[k][0];
                            place.start = offsetIn(sections[k][2], range.startContainer, range.startOffset);
                            place.end = offsetIn(sections[k][2], range.endContainer, range.endOffset);
                            break;
                        }
                    }
                    out.push({text: liveRange(range).toString(), section: place.section, start: place.start, end: place.end,
                        background: style.background, color: style.color, underline: style.underline});
                });
            }
            return out;
        },
        // Where the selection stands among the phrase's matches in the page's shown text: the 1-based number
        // of the match it starts on (0 when it starts on none), how many matches there are, and its offset in
        // the text (-1 without a selection). Matches do not overlap; without matchCase both sides are lowered.
        findPlace: function (phrase, matchCase) {
            var found = searchFor(str(phrase), !!matchCase, false);
            var place = selectionPlace(found);
            return {index: place ? matchNumberAt(found, place.start) : 0, count: found.at.length,
                    start: place ? place.start : -1};
        },
        // The find bar's search: the first match after the selection (the last before it when backwards; from
        // the top or the bottom without a selection), or with wrap, when there is none, the first (the last) of
        // the page. The match becomes the selection and comes into view; every match is drawn. Answers how many
        // matches there are, the number of the match the selection started on before (0 for none) and that
        // of the match found (0 for none: the selection stays).
        find: function (phrase, matchCase, wrap, backwards) {
            var found = searchFor(str(phrase), !!matchCase, true);
            var count = found.at.length;
            var place = selectionPlace(found);
            var before = place ? matchNumberAt(found, place.start) : 0;
            var next = -1;
            if (backwards) {
                // The last match that ends where the selection starts, or before.
                var limit = place ? place.start - found.phrase.length : found.text.length;
                next = firstMatchFrom(found.at, limit + 1) - 1;
            } else {
                next = firstMatchFrom(found.at, place ? place.end : 0);
                if (next >= count)
                    next = -1;
            }
            if (next < 0 && wrap && count > 0)
                next = backwards ? count - 1 : 0;
            if (count > 0)
                drawMatches(found);
            var range = next >= 0 ? matchRange(found, next) : null;
            if (count > 0)
                markCurrent(found, range ? next : -1);
            var selection = window.getSelection();
            if (range && selection) {
                selection.setBaseAndExtent(range.startContainer, range.startOffset, range.endContainer, range.endOffset);
                reveal(selection.getRangeAt(0));
            }
            return {count: count, before: before, index: range ? next + 1 : 0};
        },
        // Ends the find bar's search: its marks go, the selection stays.
        findEnd: function () {
            endSearch();
            return true;
        },
        failures: function () { return failures; }
    };

    // One {v: result} object per operation (null on failure), so no answer is lost to a reader that
    // drops null array elements.
    function run(batch) {
        var results = [];
        for (var i = 0; i < batch.length; ++i) {
            var entry = batch[i];
            var result = null;
            try {
                var op = Object.prototype.hasOwnProperty.call(OPS, entry[0]) ? OPS[entry[0]] : null;
                if (!op)
                    throw new Error('unknown operation');
                result = op.apply(null, entry.slice(1));
                if (result === undefined)
                    result = null;
            } catch (e) {
                ++failures;
                result = null;
            }
            results.push({v: result});
        }
        // Sections filled anew get their boxes made now, before the engine first lays the new content
        // out, rather than at the first highlight, which would lay it all out a second time.
        if (refilled.size > 0) {
            flushEpoch();
            refilled.forEach(renewBoxes);
            refilled.clear();
        }
        return JSON.stringify(results);
    }

    Object.defineProperty(window, '__quilletBridge', {value: Object.freeze({run: run}), writable: false,
        configurable: false, enumerable: false});

    // Page events.
    function edit(cause, key) {
        post({type: 'edit', cause: cause, key: key || 0});
        contentChanged();
    }
    // The summary's text as it is after the user's edits, reported a moment after the first of them with
    // all that came meanwhile; the number of the program's fills tells a report about text the program has
    // since replaced.
    function reportContent() {
        contentTimer = 0;
        var section = summarySection();
        if (section)
            post({type: 'content', text: section.innerText, fill: summaryFills});
    }
    function contentChanged() {
        if (!contentTimer)
            contentTimer = setTimeout(reportContent, CONTENT_DELAY_MS);
    }
    // The program's keys in the page: F1 (help), the undo and redo keys (the engine has none of its own
    // here) and the find keys; they do nothing else in the page.
    function keyCommand(e) {
        var ctrl = e.ctrlKey && !e.altKey && !e.metaKey;
        if (e.keyCode === 112 && !ctrl)
            return 'F1';
        if (e.keyCode === 114 && !e.ctrlKey && !e.altKey && !e.metaKey)
            return e.shiftKey ? 'findPrevious' : 'findNext';
        if (!ctrl)
            return '';
        switch (e.keyCode) {
        case 90: return e.shiftKey ? 'redo' : 'undo';   // Z
        case 89: return e.shiftKey ? '' : 'redo';       // Y
        case 70: return e.shiftKey ? '' : 'find';       // F
        case 71: return e.shiftKey ? 'findPrevious' : 'findNext';  // G
        default: return '';
        }
    }
    document.addEventListener('keydown', function (e) {
        var command = keyCommand(e);
        if (command === '')
            return;
        e.preventDefault();
        e.stopPropagation();
        post({type: 'key', key: command});
    }, true);
    // An edit of the summary is reported when it changes the text: a character typed (Esc and the keys
    // held with Ctrl type none), a cut of a selection, a paste of something, and every change the engine
    // makes to the text (the input event: typing, deleting, dropping, undoing).
    document.addEventListener('keypress', function (e) {
        var shortcut = (e.ctrlKey && !e.altKey) || e.metaKey;
        if (e.keyCode !== 27 && !shortcut && inSummary(e.target))
            edit('keypress', e.keyCode);
    }, true);
    document.addEventListener('cut', function (e) {
        var selection = window.getSelection();
        if (inSummary(e.target) && selection && !selection.isCollapsed)
            edit('cut');
    }, true);
    document.addEventListener('paste', function (e) {
        if (inSummary(e.target) && e.clipboardData && e.clipboardData.types.length > 0)
            edit('paste');
    }, true);
    document.addEventListener('input', function (e) {
        dirty = true;
        if (inSummary(e.target)) {
            edit('input');
        } else {
            // The editing host may hold the summary section (an undo, a drop): where the caret is tells.
            var selection = window.getSelection();
            if (selection && inSummary(selection.focusNode))
                contentChanged();
        }
    }, true);
    document.addEventListener('click', function (e) {
        var target = e.target && e.target.nodeType === 1 ? e.target : (e.target ? e.target.parentElement : null);
        var link = target ? target.closest('a') : null;
        if (!link)
            return;
        e.preventDefault();
        post({type: 'click', id: link.id || '', href: link.getAttribute('href') || ''});
    }, true);
    document.addEventListener('auxclick', function (e) {
        var target = e.target && e.target.nodeType === 1 ? e.target : null;
        if (target && target.closest('a'))
            e.preventDefault();
    }, true);
    // Whether the page can take a drag. While the drag moves, the page sees only the kinds of data offered,
    // and the engine hands over no file's place at all (an address list naming files reads empty): an
    // address list is taken for an address only with a text beside it, which programs dragging a link
    // offer and which is read when the list reads empty.
    function canTake(transfer) {
        var types = transfer ? Array.prototype.slice.call(transfer.types || []) : [];
        return types.indexOf('Files') < 0 && types.indexOf('text/plain') >= 0;
    }
    function dragOver(e) {
        e.preventDefault();
        if (e.dataTransfer)
            e.dataTransfer.dropEffect = canTake(e.dataTransfer) ? 'copy' : 'none';
    }
    document.addEventListener('dragenter', dragOver, true);
    document.addEventListener('dragover', dragOver, true);
    // A drop: the first address of an address list (kind 1), else the text (kind 0; a file's address
    // offered as text, as file managers offer it, is an address).
    document.addEventListener('drop', function (e) {
        e.preventDefault();
        e.stopPropagation();
        var transfer = e.dataTransfer;
        if (!transfer)
            return;
        var kind = 1;
        var data = '';
        var lines = transfer.getData('text/uri-list').split(/\r?\n/);
        for (var i = 0; i < lines.length; ++i) {
            if (lines[i] !== '' && lines[i].charAt(0) !== '#') {
                data = lines[i];
                break;
            }
        }
        if (data === '') {
            data = transfer.getData('text/plain');
            kind = /^file:\/\//i.test(data) ? 1 : 0;
        }
        if (data !== '')
            post({type: 'drop', kind: kind, data: data});
    }, true);
    window.addEventListener('wheel', function (e) {
        if (!e.ctrlKey)
            return;
        e.preventDefault();
        // 120 a notch of a mouse wheel; a touchpad's small moves come as small deltas, which the program adds
        // up to whole notches. A move too small to give a delta is no step at all.
        var delta = e.wheelDelta || 0;
        if (delta !== 0)
            post({type: 'wheel', delta: delta});
    }, {capture: true, passive: false});
    // A menu asked for from the keyboard (the Menu key, Shift+F10) is told apart from a right click: the key
    // goes down just before the menu's event.
    var menuByKey = false;
    document.addEventListener('keydown', function (e) {
        menuByKey = e.keyCode === 93 || (e.keyCode === 121 && e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey);
    }, true);
    document.addEventListener('mousedown', function () { menuByKey = false; }, true);
    document.addEventListener('contextmenu', function (e) {
        e.preventDefault();
        post({type: 'contextmenu', x: e.clientX, y: e.clientY, byKey: menuByKey ? 1 : 0});
        menuByKey = false;
    }, true);
    document.addEventListener('DOMContentLoaded', function () {
        // The selection, which is also the find's current match, in colours no highlight of any visual
        // style uses: white on dark brown, opaque (the engine would blend a see-through one with the row).
        ownSheet().insertRule('::selection { background-color: ' + SELECTION_BACKGROUND + '; color: #FFFFFF; }', 0);
        // The summary holding the keyboard shows it by a frame, in the colour of the program's focus ring.
        ownSheet().insertRule('#summaryDIV:focus { outline: 2px solid ' + FOCUS_FRAME + '; outline-offset: 1px; }', 1);
        observer = new MutationObserver(changed);
        observer.observe(document, {childList: true, characterData: true, characterDataOldValue: true, subtree: true});
        // The page's elements with an id, as byId would find them, and their tags: the program binds its
        // sections without asking. complete: every such element is listed.
        var named = document.querySelectorAll('[id]');
        var elements = [];
        for (var i = 0; i < named.length && i < READY_ELEMENTS; ++i)
            elements.push([named[i].id, ref(named[i]), named[i].tagName]);
        post({type: 'ready', url: document.URL, elements: elements, complete: named.length <= READY_ELEMENTS});
    });
})();
