/*
 * Passes a decoded payload from the channel's thread to the current target as a queued event, with
 * one lock guarding the target pointer.
 */
#include "shell/app_instance.h"

#include <mutex>

#include "platform/wx/window_message.h"
#include "shell/logic/copy_data.h"
#include "res/window_messages.h"

namespace {

std::mutex g_targetLock;
wxEvtHandler* g_target = nullptr;

}  // namespace

void SetCopyDataTarget(wxEvtHandler* target)
{
    std::lock_guard<std::mutex> lock(g_targetLock);
    g_target = target;
}

void RelayCopyData(const std::vector<unsigned char>& payload)
{
    const std::optional<CopyDataSource> source = DecodeCopyData(payload.data(), payload.size());
    auto* event = new QuilletMessageEvent(QMsg::WM_COPYDATA, source ? source->kind : 0, 0);
    if (source)
        event->SetText(wxString(source->text));
    // Holding the lock until the event is queued keeps SetCopyDataTarget from changing the target
    // in between.
    std::lock_guard<std::mutex> lock(g_targetLock);
    if (g_target == nullptr) {
        delete event;
        return;
    }
    wxQueueEvent(g_target, event);
}
