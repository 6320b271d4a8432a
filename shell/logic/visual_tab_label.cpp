#include "shell/logic/visual_tab_label.h"

namespace NsVisual {

std::wstring EllipsizeEnd(const std::wstring& text, int width, const MeasureText& measure)
{
    if (measure(text) <= width)
        return text;
    static const std::wstring kEllipsis = L"...";
    // The longest start of the text that fits with the ellipsis, found by halving: a text grows no narrower
    // as it grows longer, and a long one (a web address of thousands of characters) is measured only a
    // few times.
    std::size_t fits = 0;                // this many characters are known to fit
    std::size_t tooLong = text.size();   // this many are known not to
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (measure(text.substr(0, middle) + kEllipsis) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return text.substr(0, fits) + kEllipsis;
}

std::wstring FitTabLabel(const std::wstring& label, bool modified, int width, const MeasureText& measure)
{
    if (!modified)
        return EllipsizeEnd(label, width, measure);
    std::wstring bare = label;
    if (!bare.empty() && bare.back() == L'*')
        bare.pop_back();
    return EllipsizeEnd(bare, width - measure(L"*"), measure) + L"*";
}

}  // namespace NsVisual
