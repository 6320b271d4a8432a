// The label a document tab shows: cut with an ellipsis to the room it has, with the modified marker "*"
// kept visible at its right end. Free of any window; the width of a text comes from the caller.
#pragma once

#include <functional>
#include <string>

namespace NsVisual {

using MeasureText = std::function<int(const std::wstring&)>;

// Cuts the text at its end and adds "..." so that it fits the width (the bare "..." when nothing fits); the
// text is measured a number of times that grows with the logarithm of its length.
std::wstring EllipsizeEnd(const std::wstring& text, int width, const MeasureText& measure);

// The label to draw in a tab whose text area is width wide. A modified document's label loses a trailing
// "*" of its own, is fitted into the width less the width of "*", and then gets "*" at its end.
std::wstring FitTabLabel(const std::wstring& label, bool modified, int width, const MeasureText& measure);

}  // namespace NsVisual
