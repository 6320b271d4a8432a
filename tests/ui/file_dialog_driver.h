// Drives the program's file dialogs as a user does. GTK's file chooser is no window that wx lists, so the
// driver finds the dialog through the modal-dialog hook and acts on it once it shows: one step on each tick,
// so that a question the chooser asks in a loop of its own is answered from inside that loop. A step that
// answers false is tried again on the next tick.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/modalhook.h>
#include <wx/timer.h>

#include "platform/wx/dlg_file.h"
#include "tests/ui/message_box_input.h"
#include "tests/ui/ui_input.h"

namespace UiInput {

class FileDialogDriver : public wxModalDialogHook {
public:
    using Step = std::function<bool(const FileDialogDriver& driver, CFileDialogExt* dialog)>;

    explicit FileDialogDriver(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_dialog != nullptr && m_dialog->IsShown() && m_next < m_steps.size() && m_steps[m_next](*this, m_dialog))
                ++m_next;
        });
        m_timer.Start(400);
    }
    ~FileDialogDriver() override { Unregister(); }
    FileDialogDriver(const FileDialogDriver&) = delete;
    FileDialogDriver& operator=(const FileDialogDriver&) = delete;

    int Enter(wxDialog* dialog) override
    {
        // The file dialog and the dialog class below it each report the same showing.
        auto* dlg = dynamic_cast<CFileDialogExt*>(dialog);
        if (dlg != nullptr && dlg != m_dialog) {
            m_dialog = dlg;
            ++m_shown;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_dialog)
            m_dialog = nullptr;
    }

    std::size_t StepsTaken() const { return m_next; }
    int TimesShown() const { return m_shown; }

    // Steps: the folder, name and filter (0 the first) of the chooser; a real key; something to do (a look, a
    // note); waiting for the dialog's n-th showing.
    static Step Choose(const std::string& folder, const wxString& name, int filter)
    {
        return [folder, name, filter](const FileDialogDriver&, CFileDialogExt* dlg) {
            dlg->SetDirectory(wxString::FromUTF8(folder.c_str()));
            dlg->SetFilename(name);
            dlg->SetFilterIndex(filter);
            return true;
        };
    }
    // The key goes once the window on top (the chooser, or the question it asks) has the keyboard: a key
    // pressed before goes to the window that had it.
    static Step Press(int key)
    {
        return [key](const FileDialogDriver&, CFileDialogExt*) { return TryPressKey(key); };
    }
    // Waiting until the chooser asks its own question (the replace question of a save chooser).
    static Step Asked()
    {
        return [](const FileDialogDriver&, CFileDialogExt*) { return IsMessageBoxShown(); };
    }
    static Step Do(std::function<void(CFileDialogExt*)> action)
    {
        return [action](const FileDialogDriver&, CFileDialogExt* dlg) {
            action(dlg);
            return true;
        };
    }
    static Step Showing(int n)
    {
        return [n](const FileDialogDriver& driver, CFileDialogExt*) { return driver.TimesShown() >= n; };
    }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_shown = 0;
    CFileDialogExt* m_dialog = nullptr;
    wxTimer m_timer;
};

}  // namespace UiInput
