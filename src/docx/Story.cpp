// Steps through the story one element at a time: the next cell, line or paragraph is found
// from where the cursor is, without listing the whole table or body first, so that moving
// along a long table costs the same at its end as at its start. Each step gives what the
// matching list (TableCells, Lines, ParagraphsIn) would give next.
#include "Paragraph.h"

#include "Ooxml.h"

namespace qx3::docx {

using ooxml::Is;

namespace {

bool IsRow(pugi::xml_node n) {
    return Is(n, "w:tr");
}

bool IsCell(pugi::xml_node n) {
    return Is(n, "w:tc");
}

// The element n's lists are taken from: its parent, looking up through the wrappers the lists
// look into (a w:customXml, the first w:sdtContent of a w:sdt), but never above stop.
pugi::xml_node Container(pugi::xml_node n, pugi::xml_node stop = {}) {
    pugi::xml_node p = n.parent();
    for (;;) {
        if (!p || p == stop)
            return p;
        if (Is(p, "w:customXml")) {
            p = p.parent();
        } else if (Is(p, "w:sdtContent") && Is(p.parent(), "w:sdt") &&
                   p.parent().child("w:sdtContent") == p) {
            p = p.parent().parent();
        } else {
            return p;
        }
    }
}

// The first (last) element pick takes among container's children, looking through wrappers.
template <typename Pick> pugi::xml_node FirstIn(pugi::xml_node container, Pick pick);
template <typename Pick> pugi::xml_node LastIn(pugi::xml_node container, Pick pick);

// What a child c of a container gives a list from its start (forward) or its end.
template <typename Pick> pugi::xml_node Enter(pugi::xml_node c, Pick pick, bool forward) {
    if (pick(c))
        return c;
    pugi::xml_node inner;
    if (Is(c, "w:sdt"))
        inner = c.child("w:sdtContent");
    else if (Is(c, "w:customXml"))
        inner = c;
    if (!inner)
        return {};
    return forward ? FirstIn(inner, pick) : LastIn(inner, pick);
}

template <typename Pick> pugi::xml_node FirstIn(pugi::xml_node container, Pick pick) {
    for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling())
        if (const pugi::xml_node found = Enter(c, pick, true))
            return found;
    return {};
}

template <typename Pick> pugi::xml_node LastIn(pugi::xml_node container, Pick pick) {
    for (pugi::xml_node c = container.last_child(); c; c = c.previous_sibling())
        if (const pugi::xml_node found = Enter(c, pick, false))
            return found;
    return {};
}

// The element after (before) node in container's list; node must be in that list.
template <typename Pick>
pugi::xml_node Step(pugi::xml_node node, pugi::xml_node container, Pick pick, bool forward) {
    for (pugi::xml_node n = node; n && n != container;) {
        for (pugi::xml_node c = forward ? n.next_sibling() : n.previous_sibling(); c;
             c = forward ? c.next_sibling() : c.previous_sibling())
            if (const pugi::xml_node found = Enter(c, pick, forward))
                return found;
        const pugi::xml_node p = n.parent();
        if (p == container)
            return {};
        n = Is(p, "w:sdtContent") ? p.parent() : p;
    }
    return {};
}

pugi::xml_node FirstCell(pugi::xml_node tbl) {
    for (pugi::xml_node tr = FirstIn(tbl, IsRow); tr; tr = Step(tr, tbl, IsRow, true))
        if (const pugi::xml_node tc = FirstIn(tr, IsCell))
            return tc;
    return {};
}

// The first paragraph CollectParagraphs would list for a table block.
pugi::xml_node FirstParagraphOfTable(pugi::xml_node tbl);

pugi::xml_node FirstParagraphOfBlocks(pugi::xml_node container) {
    for (pugi::xml_node b = FirstIn(container, IsBlock); b; b = Step(b, container, IsBlock, true)) {
        if (Is(b, "w:p"))
            return b;
        if (const pugi::xml_node p = FirstParagraphOfTable(b))
            return p;
    }
    return {};
}

pugi::xml_node FirstParagraphOfTable(pugi::xml_node tbl) {
    for (pugi::xml_node tc = FirstCell(tbl); tc; tc = CellAfter(tc))
        if (const pugi::xml_node p = FirstParagraphOfBlocks(tc))
            return p;
    return {};
}

// True when block is one of the blocks whose paragraphs ParagraphsIn(root) lists.
bool IsBlockIn(pugi::xml_node block, pugi::xml_node root) {
    for (pugi::xml_node b = block;;) {
        const pugi::xml_node c = Container(b, root);
        if (!c)
            return false;
        if (c == root)
            return true;
        if (!IsCell(c) || !IsListedCell(c))
            return false;
        b = Container(Container(c));
    }
}

} // namespace

pugi::xml_node FirstParagraphIn(pugi::xml_node node) {
    return Is(node, "w:p") ? node : FirstParagraphOfBlocks(node);
}

bool IsListedCell(pugi::xml_node cell) {
    if (!IsCell(cell))
        return false;
    const pugi::xml_node tr = Container(cell);
    return IsRow(tr) && Is(Container(tr), "w:tbl");
}

pugi::xml_node CellAfter(pugi::xml_node cell) {
    const pugi::xml_node tr = Container(cell);
    const pugi::xml_node tbl = Container(tr);
    if (const pugi::xml_node next = Step(cell, tr, IsCell, true))
        return next;
    for (pugi::xml_node row = Step(tr, tbl, IsRow, true); row; row = Step(row, tbl, IsRow, true))
        if (const pugi::xml_node tc = FirstIn(row, IsCell))
            return tc;
    return {};
}

bool IsLine(pugi::xml_node node, pugi::xml_node body) {
    if (!body)
        return false;
    if (Is(node, "w:p"))
        return Container(node, body) == body;
    if (!IsRow(node))
        return false;
    const pugi::xml_node tbl = Container(node);
    return Is(tbl, "w:tbl") && Container(tbl, body) == body;
}

pugi::xml_node LineAfter(pugi::xml_node line, pugi::xml_node body, bool forward) {
    pugi::xml_node block = line;
    if (IsRow(line)) {
        block = Container(line);
        if (const pugi::xml_node row = Step(line, block, IsRow, forward))
            return row;
    }
    for (pugi::xml_node b = Step(block, body, IsBlock, forward); b;
         b = Step(b, body, IsBlock, forward)) {
        if (Is(b, "w:p"))
            return b;
        if (const pugi::xml_node row = forward ? FirstIn(b, IsRow) : LastIn(b, IsRow))
            return row;
    }
    return {};
}

bool IsParagraphIn(pugi::xml_node p, pugi::xml_node root) {
    if (p == root)
        return Is(p, "w:p");
    return Is(p, "w:p") && IsBlockIn(p, root);
}

pugi::xml_node ParagraphAfter(pugi::xml_node p, pugi::xml_node root) {
    if (p == root)
        return {};
    for (pugi::xml_node x = p;;) {
        const pugi::xml_node c = Container(x, root);
        for (pugi::xml_node b = Step(x, c, IsBlock, true); b; b = Step(b, c, IsBlock, true)) {
            if (Is(b, "w:p"))
                return b;
            if (const pugi::xml_node first = FirstParagraphOfTable(b))
                return first;
        }
        if (c == root)
            return {};
        for (pugi::xml_node tc = CellAfter(c); tc; tc = CellAfter(tc))
            if (const pugi::xml_node first = FirstParagraphOfBlocks(tc))
                return first;
        x = Container(Container(c));
    }
}

} // namespace qx3::docx
