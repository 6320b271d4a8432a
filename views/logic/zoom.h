// The zoom of the views' pages: one level for the whole process, shared by every summary and history view
// and applied again to a view's page when the view is activated or its page completes.
//
// Two algorithms: a text-size zoom (the text only, a small range of levels, step 1) and an optical zoom
// (the whole page, a percentage range, step 20). Each reads the current level and the range from the first
// page it is applied to and keeps them for the run; a first reading that fails is tried again at the next
// apply, so a page that could not answer yet never fixes the level for good.
//
// Ctrl with the wheel steps the level: rolled forward (a positive delta) one step down, rolled back one step
// up. A mouse wheel reports 120 a notch; a touchpad reports small deltas, which add up to whole notches
// before they step.
//
// User-interface thread only; the process-wide object is made on first use without a lock.
#pragma once

namespace NsZoom {
enum class Kind { TextSize, Optical };
}

// The page as the zoom sees it; false from any call that the page could not carry out.
class IZoomPage {
public:
    virtual ~IZoomPage() = default;
    virtual bool GetZoom(NsZoom::Kind kind, int& level) = 0;
    virtual bool GetZoomRange(NsZoom::Kind kind, int& minimum, int& maximum) = 0;
    virtual bool SetZoom(NsZoom::Kind kind, int level) = 0;
};

class CAlgZoom {
public:
    CAlgZoom() = default;
    virtual ~CAlgZoom() = default;
    CAlgZoom(const CAlgZoom&) = delete;
    CAlgZoom& operator=(const CAlgZoom&) = delete;

    // Reads the level and the range from this page unless that has succeeded before, then applies the
    // current level to the page.
    void ApplyZoom(IZoomPage& page);
    // One step up (down), bounded by the range, then applied; at the end of the range nothing happens.
    void ZoomIn(IZoomPage& page);
    void ZoomOut(IZoomPage& page);
    // Back to the level the first page read had (the page's own size), then applied.
    void ZoomReset(IZoomPage& page);
    // A Ctrl+wheel delta (120 a notch, positive rolled forward). Deltas add up until they make whole
    // notches, a change of direction starting afresh; each whole notch steps once: forward down, back up.
    // The whole notches taken, with the sign of the delta.
    int OnWheel(int delta, IZoomPage& page);

    virtual NsZoom::Kind GetKind() const { return NsZoom::Kind::TextSize; }
    int GetCurrent() const { return m_current; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetStep() const { return m_step; }
    bool IsInitialised() const { return m_initialised; }
    // The part of a notch the wheel has turned and not yet stepped.
    int GetPendingWheel() const { return m_wheel; }

    // One notch of the wheel.
    static constexpr int kNotch = 120;

protected:
    virtual int StepSize() const { return 1; }

private:
    // The level and range from the page; true when both could be read.
    bool Init(IZoomPage& page);
    void Zoom(int level, IZoomPage& page);
    // One step up (1) or down (-1) inside the range.
    void StepBy(int direction, IZoomPage& page);
    // "CAlgZoom::Init" or "CAlgZoomOptical::Init" and the like, for the reports.
    const char* ReportName(bool init) const;

    bool m_initialised = false;
    int m_current = 0;
    int m_initial = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_step = 0;
    int m_wheel = 0;
};

class CAlgZoomOptical : public CAlgZoom {
public:
    NsZoom::Kind GetKind() const override { return NsZoom::Kind::Optical; }

protected:
    int StepSize() const override { return 20; }
};

// The process-wide zoom: made on the first call (the text-size zoom, or the optical one when optical is
// set on that first call), kept until ReleaseZoomAlgorithm.
CAlgZoom* GetZoomAlgorithm(bool optical = false);
void ReleaseZoomAlgorithm();
