#include "shell/logic/visual_tab_label.h"

namespace NsVisual {

std::wstring EllipsizeEnd(const std::wstring& text, int width, const MeasureText& measure)
{
    if (measure(text) <= width)
        return text;
    static const std::wstring kEllipsis = L"...";
    std::wstring cut = text;
    while (!cut.empty()) {
        cut.pop_back();
        const std::wstring candidate = cut + kEllipsis;
        if (measure(candidate) <= width)
            return candidate;
    }
    return kEllipsis;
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
