// Comparisons of pictures taken of the screen: whether two agree, how much they differ, how much dark text
// one shows.
#pragma once

#include <algorithm>

#include <wx/image.h>

namespace ScreenPictures {

inline bool Same(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Pixels in which the two pictures differ (-1 when they cannot be compared).
inline int Differing(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    int count = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i) {
        const unsigned char* p = a.GetData() + i * 3;
        const unsigned char* q = b.GetData() + i * 3;
        count += p[0] != q[0] || p[1] != q[1] || p[2] != q[2] ? 1 : 0;
    }
    return count;
}

// Pixels of dark text.
inline int DarkPixels(const wxImage& image)
{
    int count = 0;
    for (int i = 0; image.IsOk() && i < image.GetWidth() * image.GetHeight(); ++i) {
        const unsigned char* p = image.GetData() + i * 3;
        count += p[0] < 0x60 && p[1] < 0x60 && p[2] < 0x60 ? 1 : 0;
    }
    return count;
}

}  // namespace ScreenPictures
