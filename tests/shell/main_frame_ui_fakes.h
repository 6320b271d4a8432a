// The ribbon and the frame as the ribbon state (MainFrameUI) and the frame's command rows see them, for tests
// without a window: the elements of the program's ribbon that the record touches, and what they ask of the
// frame and its panes.
#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/strings.h"
#include "res/command_ids.h"
#include "shell/logic/frame_commands.h"
#include "shell/logic/main_frame_ui.h"

namespace MainFrameUIFakes {

// The ribbon as the record sees it: the elements of the program's ribbon that the record touches.
class FakeRibbon : public IRibbonAccess {
public:
    // The keys put in here decide which elements exist and of which kind. The setters refuse an id
    // whose map lacks it instead of adding it, so a test takes an element off the ribbon by
    // erasing its key.
    FakeRibbon()
    {
        for (int id : {QCmd::ID_SIZE_PERCENT_VALUE, QCmd::ID_SIZE_SENTENCES_VALUE, QCmd::ID_CONCEPTS_COUNT,
                       QCmd::ID_NE_COUNT})
            texts[id] = L"10";
        texts[QCmd::ID_HISTORY_CONCEPT_TEXT] = L"";
        texts[QCmd::ID_HISTORY_NE_TEXT] = L"";
        images[QCmd::ID_AUTO_TOPIC] = 15;
        images[QCmd::ID_AUTO_STRUCTURE] = 15;
        images[QCmd::ID_CONCEPTS_SORT_ALPHA] = 23;
        images[QCmd::ID_CONCEPTS_SORT_WEIGHT] = 28;
        images[QCmd::ID_NE_SORT_ALPHA] = 23;
        images[QCmd::ID_NE_SORT_WEIGHT] = 28;
        buttonTexts[QCmd::ID_SUMMARY_REARRANGE] = L"Rearrange Summary";
        // NAN stands for a date field with nothing picked: the element exists, so HasElement finds
        // it, but GetDate fails. Zero would not do, because it is a valid DATE.
        dates[QCmd::ID_HISTORY_DATE_FROM] = NAN;
        dates[QCmd::ID_HISTORY_DATE_TO] = NAN;
    }

    bool HasElement(int id) const override
    {
        return texts.count(id) != 0 || images.count(id) != 0 || buttonTexts.count(id) != 0 || dates.count(id) != 0;
    }
    // On failure the caller's text is left as it was; only the result tells a missing box from an
    // empty one.
    bool GetEditText(int id, std::wstring& text) const override
    {
        const auto it = texts.find(id);
        if (it == texts.end())
            return false;
        text = it->second;
        return true;
    }
    bool SetEditText(int id, const std::wstring& text) override
    {
        if (texts.count(id) == 0)
            return false;
        texts[id] = text;
        return true;
    }
    bool SetButtonImage(int id, int image) override
    {
        if (images.count(id) == 0)
            return false;
        images[id] = image;
        return true;
    }
    bool SetButtonText(int id, const std::wstring& text) override
    {
        if (buttonTexts.count(id) == 0)
            return false;
        buttonTexts[id] = text;
        return true;
    }
    // Accepts an element of any of the four kinds, unlike the other setters, which look in one
    // map. Reading the state back needs the enabled map, since HasElement ignores it.
    bool EnableElement(int id, bool enable) override
    {
        if (!HasElement(id))
            return false;
        enabled[id] = enable;
        return true;
    }
    // Only edit boxes can take the focus. A refused request leaves the focus where it was.
    bool FocusBox(int id) override
    {
        if (texts.count(id) == 0)
            return false;
        focused = id;
        return true;
    }
    int GetFocusedCommandId() const override { return focused; }
    bool GetDate(int id, DATE& date) const override
    {
        const auto it = dates.find(id);
        // A missing field and an empty one fail alike, and date is not written in either case.
        if (it == dates.end() || std::isnan(it->second))
            return false;
        date = it->second;
        return true;
    }
    bool SetDate(int id, DATE date) override
    {
        if (dates.count(id) == 0)
            return false;
        dates[id] = date;
        return true;
    }
    // The limit is only recorded for the test to read. SetDate does not clamp to it, so a date
    // past the maximum is stored as given.
    bool SetDateMax(int id, DATE date) override
    {
        if (dates.count(id) == 0)
            return false;
        dateMax[id] = date;
        return true;
    }
    // Kept apart from EnableElement, so a test can tell a disabled calendar from a disabled
    // element.
    bool EnableCalendar(int id, bool enable) override
    {
        if (dates.count(id) == 0)
            return false;
        calendars[id] = enable;
        return true;
    }
    int GetActiveCategory() const override { return category; }
    void Repaint() override { ++repaints; }

    std::map<int, std::wstring> texts;
    std::map<int, int> images;
    std::map<int, std::wstring> buttonTexts;
    std::map<int, DATE> dates;
    std::map<int, DATE> dateMax;
    std::map<int, bool> calendars;
    std::map<int, bool> enabled;
    // -1 means that no box has the focus. Tests also write this field directly to move the focus
    // as a user would.
    int focused = -1;
    int category = UICategorySummary;
    int repaints = 0;
};

// The frame and panes as the record and the frame's command rows see them: what they asked, in order.
class FakeHost : public IMainFrameUIHost, public IFrameState, public IFramePanes {
public:
    void ClearTopics() override { calls.push_back("clear topics"); }
    void SelectTopic(int index, bool check) override { calls.push_back(Call("topic", index, check)); }
    void SelectTopicGroup(int group, bool check) override { calls.push_back(Call("topic group", group, check)); }
    // Posted requests are only logged and nothing is run afterwards, so a test sees the request
    // itself and none of its later effects.
    void PostTopicsAttached() override { calls.push_back("topics attached"); }
    void SetConceptSortMode(int mode) override { calls.push_back("concept sort " + std::to_string(mode)); }
    void SetNESortMode(int mode) override { calls.push_back("entity sort " + std::to_string(mode)); }
    // The log line holds the mode and whether an empty result is to be reported, as in "history
    // mode 2 report". The filter goes to its own list, one entry for each call, so filters.back()
    // belongs to the latest "history mode" line.
    void SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone) override
    {
        calls.push_back("history mode " + std::to_string(mode) + (reportNone ? " report" : ""));
        filters.push_back(filter);
    }
    void CheckAllHistory(bool check) override { calls.push_back(check ? "check all" : "uncheck all"); }
    void DeleteCheckedHistory() override { calls.push_back("delete checked"); }
    void PostAlertText(const std::wstring& text, int icon) override
    {
        calls.push_back("alert " + NsGlobal::ToStdString(text) + " icon " + std::to_string(icon));
    }
    void PostCommand(int id) override { calls.push_back("command " + std::to_string(id)); }
    void ReleaseFocus() override { calls.push_back("release focus"); }
    bool IsPaneVisible(int paneId) const override { return visiblePanes.count(paneId) != 0; }
    void TogglePane(int paneId) override
    {
        // The new state is worked out before the set changes. The log gets the state the pane is
        // going to, and the set is then brought in line so that IsPaneVisible gives the same
        // answer.
        const bool show = !IsPaneVisible(paneId);
        calls.push_back(Call("show pane", paneId, show));
        if (show)
            visiblePanes.insert(paneId);
        else
            visiblePanes.erase(paneId);
    }
    bool IsClipboardTextAvailable() const override { return clipboard; }
    bool IsActiveDocumentModified() const override { return modified; }
    bool IsKeepOnTop() const override { return keepOnTop; }
    int GetChildCount() const override { return children; }
    bool IsStatusBarShown() const override { return statusBarShown; }
    int GetApplicationLook() const override { return applicationLook; }

    // Static and public so that tests can build the expected line with the same code: Call("topic
    // group", 3, true) gives "topic group 3 on".
    static std::string Call(const char* what, int value, bool flag)
    {
        return std::string(what) + " " + std::to_string(value) + (flag ? " on" : " off");
    }

    // Grows until the test clears it. Tests that attach a summary first clear it afterwards, to
    // compare only the calls of the step they check.
    std::vector<std::string> calls;
    std::vector<CHistoryFilter> filters;
    std::set<int> visiblePanes;
    // The answers to the frame's state queries, set directly by the tests. No method of this class
    // changes them.
    bool clipboard = false;
    bool modified = false;
    bool keepOnTop = false;
    int applicationLook = 0;
    int children = 0;
    bool statusBarShown = true;
};

}  // namespace MainFrameUIFakes
