#include "platform/wx/accessible.h"

#include <gtk/gtk.h>
#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/toplevel.h>
#include <wx/window.h>

using NsAccessible::IProvider;
using NsAccessible::Item;
using NsAccessible::Role;

// ---- the registry: GTK widget of a described window -> its provider and its elements' objects ----

namespace {

struct Entry {
    wxWindow* window = nullptr;
    std::shared_ptr<IProvider> provider;
    std::vector<AtkObject*> items;   // one reference each; made when a screen reader first asks
    bool asked = false;              // the window's own object has been asked for its elements
};

std::map<GtkWidget*, Entry>& Registry()
{
    static std::map<GtkWidget*, Entry> registry;
    return registry;
}

Entry* Find(GtkWidget* widget)
{
    auto& registry = Registry();
    const auto it = registry.find(widget);
    return it != registry.end() ? &it->second : nullptr;
}

GtkWidget* WidgetOf(const wxWindow* window)
{
    return window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget;
}

GtkWidget* WidgetOfObject(AtkObject* object)
{
    return GTK_IS_ACCESSIBLE(object) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(object)) : nullptr;
}

AtkRole AtkRoleOf(Role role)
{
    switch (role) {
    case Role::Panel:
        return ATK_ROLE_PANEL;
    case Role::ToolBar:
        return ATK_ROLE_TOOL_BAR;
    case Role::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case Role::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case Role::CheckBox:
        return ATK_ROLE_CHECK_BOX;
    case Role::PageTab:
        return ATK_ROLE_PAGE_TAB;
    case Role::PageTabList:
        return ATK_ROLE_PAGE_TAB_LIST;
    case Role::Tree:
        return ATK_ROLE_TREE;
    case Role::TreeItem:
        return ATK_ROLE_TREE_ITEM;
    }
    return ATK_ROLE_UNKNOWN;
}

// Keeps a text for as long as the object lives (ATK hands out names as borrowed strings).
const gchar* KeepText(GObject* object, const char* key, const wxString& text)
{
    gchar* copy = g_strdup(text.utf8_str().data());
    g_object_set_data_full(object, key, copy, g_free);
    return copy;
}

// Runs after the assistive technology's request has been answered: what the element does may show a modal
// dialog, whose loop must not hold the request's reply.
void RunLater(GtkWidget* widget, int index)
{
    if (wxTheApp == nullptr)
        return;
    wxTheApp->CallAfter([widget, index] {
        Entry* entry = Find(widget);
        if (entry == nullptr)
            return;
        const std::shared_ptr<IProvider> provider = entry->provider;
        if (index < 0)
            provider->ActivateSelf();
        else
            provider->ActivateItem(static_cast<size_t>(index));
    });
}

}  // namespace

// ---- one drawn element: an object of its own with a name, a role, states, a place and a click ----

G_BEGIN_DECLS

typedef struct {
    AtkObject parent;
    GtkWidget* widget;   // the drawing window's widget; null once it has gone
    int index;
} QuilletItemAccessible;

typedef struct {
    AtkObjectClass parent_class;
} QuilletItemAccessibleClass;

GType quillet_item_accessible_get_type(void);

G_END_DECLS

namespace {

bool ItemOf(AtkObject* object, Item& item)
{
    auto* self = reinterpret_cast<QuilletItemAccessible*>(object);
    Entry* entry = self->widget != nullptr ? Find(self->widget) : nullptr;
    if (entry == nullptr || self->index < 0 || static_cast<size_t>(self->index) >= entry->provider->GetItemCount())
        return false;
    item = entry->provider->GetItem(static_cast<size_t>(self->index));
    return true;
}

const gchar* ItemName(AtkObject* object)
{
    Item item;
    if (!ItemOf(object, item))
        return "";
    return KeepText(G_OBJECT(object), "quillet-name", item.name);
}

AtkRole ItemRole(AtkObject* object)
{
    Item item;
    return ItemOf(object, item) ? AtkRoleOf(item.role) : ATK_ROLE_INVALID;
}

gint ItemIndexInParent(AtkObject* object)
{
    auto* self = reinterpret_cast<QuilletItemAccessible*>(object);
    if (self->widget == nullptr)
        return -1;
    // The window's own children come first.
    gint own = 0;
    if (GTK_IS_CONTAINER(self->widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(self->widget));
        own = static_cast<gint>(g_list_length(children));
        g_list_free(children);
    }
    return own + self->index;
}

AtkStateSet* ItemStates(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    Item item;
    if (!ItemOf(object, item)) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    if (item.enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (!item.screenRect.IsEmpty()) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    if (item.role == Role::CheckBox || item.role == Role::ToggleButton || item.role == Role::TreeItem)
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
    if (item.checked)
        atk_state_set_add_state(states, ATK_STATE_CHECKED);
    if (item.role == Role::PageTab || item.role == Role::TreeItem) {
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (item.selected)
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
    }
    if (item.expandable) {
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (item.expanded)
            atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    }
    return states;
}

void ItemExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type)
{
    *x = *y = *width = *height = -1;
    auto* object = ATK_OBJECT(component);
    auto* self = reinterpret_cast<QuilletItemAccessible*>(object);
    Item item;
    if (!ItemOf(object, item) || item.screenRect.IsEmpty())
        return;
    wxPoint origin;
    Entry* entry = Find(self->widget);
    if (type == ATK_XY_WINDOW) {
        if (wxWindow* top = wxGetTopLevelParent(entry->window))
            origin = top->GetScreenPosition();
    } else if (type == ATK_XY_PARENT) {
        origin = entry->window->GetScreenPosition();
    }
    *x = item.screenRect.x - origin.x;
    *y = item.screenRect.y - origin.y;
    *width = item.screenRect.width;
    *height = item.screenRect.height;
}

gboolean ItemDoAction(AtkAction* action, gint index)
{
    auto* self = reinterpret_cast<QuilletItemAccessible*>(action);
    Item item;
    if (index != 0 || !ItemOf(ATK_OBJECT(action), item) || !item.enabled)
        return FALSE;
    RunLater(self->widget, self->index);
    return TRUE;
}

gint ItemActionCount(AtkAction*)
{
    return 1;
}

const gchar* ItemActionName(AtkAction*, gint index)
{
    return index == 0 ? "click" : nullptr;
}

void ItemComponentInit(AtkComponentIface* iface)
{
    iface->get_extents = ItemExtents;
}

void ItemActionInit(AtkActionIface* iface)
{
    iface->do_action = ItemDoAction;
    iface->get_n_actions = ItemActionCount;
    iface->get_name = ItemActionName;
}

}  // namespace

G_DEFINE_TYPE_WITH_CODE(QuilletItemAccessible, quillet_item_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ItemComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ItemActionInit))

static void quillet_item_accessible_class_init(QuilletItemAccessibleClass* klass)
{
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_name = ItemName;
    object->get_role = ItemRole;
    object->get_index_in_parent = ItemIndexInParent;
    object->ref_state_set = ItemStates;
}

static void quillet_item_accessible_init(QuilletItemAccessible* self)
{
    self->widget = nullptr;
    self->index = -1;
}

// ---- the windows' own objects: GTK's, with the provider's elements after the window's own children ----

G_BEGIN_DECLS

typedef struct {
    GtkContainerAccessible parent;
} QuilletWindowAccessible;

typedef struct {
    GtkContainerAccessibleClass parent_class;
} QuilletWindowAccessibleClass;

GType quillet_window_accessible_get_type(void);

G_END_DECLS

namespace {

AtkObjectClass* WindowParentClass();

Entry* EntryOf(AtkObject* object)
{
    GtkWidget* widget = WidgetOfObject(object);
    return widget != nullptr ? Find(widget) : nullptr;
}

// The element objects of the entry, made on first need.
void MakeItems(Entry& entry, GtkWidget* widget, AtkObject* parent)
{
    entry.asked = true;
    const size_t count = entry.provider->GetItemCount();
    while (entry.items.size() > count) {
        g_object_unref(entry.items.back());
        entry.items.pop_back();
    }
    while (entry.items.size() < count) {
        auto* item = static_cast<QuilletItemAccessible*>(g_object_new(quillet_item_accessible_get_type(), nullptr));
        item->widget = widget;
        item->index = static_cast<int>(entry.items.size());
        atk_object_set_parent(ATK_OBJECT(item), parent);
        entry.items.push_back(ATK_OBJECT(item));
    }
}

gint WindowChildCount(AtkObject* object)
{
    const gint own = WindowParentClass()->get_n_children(object);
    Entry* entry = EntryOf(object);
    if (entry == nullptr)
        return own;
    MakeItems(*entry, WidgetOfObject(object), object);
    return own + static_cast<gint>(entry->items.size());
}

AtkObject* WindowChild(AtkObject* object, gint index)
{
    const gint own = WindowParentClass()->get_n_children(object);
    if (index < own)
        return WindowParentClass()->ref_child(object, index);
    Entry* entry = EntryOf(object);
    if (entry == nullptr)
        return nullptr;
    MakeItems(*entry, WidgetOfObject(object), object);
    const size_t at = static_cast<size_t>(index - own);
    return at < entry->items.size() ? ATK_OBJECT(g_object_ref(entry->items[at])) : nullptr;
}

const gchar* WindowName(AtkObject* object)
{
    Entry* entry = EntryOf(object);
    wxString name;
    Role role;
    if (entry != nullptr && entry->provider->Describe(name, role))
        return KeepText(G_OBJECT(object), "quillet-name", name);
    return WindowParentClass()->get_name(object);
}

AtkRole WindowRole(AtkObject* object)
{
    Entry* entry = EntryOf(object);
    wxString name;
    Role role;
    if (entry != nullptr && entry->provider->Describe(name, role))
        return AtkRoleOf(role);
    return WindowParentClass()->get_role(object);
}

gboolean WindowDoAction(AtkAction* action, gint index)
{
    Entry* entry = EntryOf(ATK_OBJECT(action));
    if (index != 0 || entry == nullptr || !entry->provider->CanActivateSelf() || !entry->window->IsEnabled())
        return FALSE;
    RunLater(WidgetOfObject(ATK_OBJECT(action)), -1);
    return TRUE;
}

gint WindowActionCount(AtkAction* action)
{
    Entry* entry = EntryOf(ATK_OBJECT(action));
    return entry != nullptr && entry->provider->CanActivateSelf() ? 1 : 0;
}

void WindowActionInit(AtkActionIface* iface)
{
    iface->do_action = WindowDoAction;
    iface->get_n_actions = WindowActionCount;
    iface->get_name = ItemActionName;
}

}  // namespace

G_DEFINE_TYPE_WITH_CODE(QuilletWindowAccessible, quillet_window_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, WindowActionInit))

static void quillet_window_accessible_class_init(QuilletWindowAccessibleClass* klass)
{
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_n_children = WindowChildCount;
    object->ref_child = WindowChild;
    object->get_name = WindowName;
    object->get_role = WindowRole;
}

static void quillet_window_accessible_init(QuilletWindowAccessible*) {}

namespace {

AtkObjectClass* WindowParentClass()
{
    return ATK_OBJECT_CLASS(quillet_window_accessible_parent_class);
}

// wx's windows are widgets of its own class ("wxPizza"); from the first described window on, every new
// one's object is ours (it answers as GTK's unless a provider describes the window).
void InstallOnce(GtkWidget* widget)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    gtk_widget_class_set_accessible_type(GTK_WIDGET_GET_CLASS(widget), quillet_window_accessible_get_type());
}

void Forget(GtkWidget* widget)
{
    auto& registry = Registry();
    const auto it = registry.find(widget);
    if (it == registry.end())
        return;
    for (AtkObject* item : it->second.items) {
        reinterpret_cast<QuilletItemAccessible*>(item)->widget = nullptr;
        atk_object_notify_state_change(item, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(item);
    }
    registry.erase(it);
}

void OnWidgetDestroyed(GtkWidget* widget, gpointer)
{
    Forget(widget);
}

}  // namespace

namespace NsAccessible {

void Attach(wxWindow* window, std::shared_ptr<IProvider> provider)
{
    if (window == nullptr || provider == nullptr)
        return;
    GtkWidget* widget = WidgetOf(window);
    if (widget == nullptr)
        return;
    // Only wx's own windows take our objects; a native widget keeps GTK's description.
    if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), "wxPizza") != 0)
        return;
    InstallOnce(widget);
    Entry* existing = Find(widget);
    if (existing != nullptr) {
        existing->provider = std::move(provider);
        ItemsChanged(window);
        return;
    }
    Entry& entry = Registry()[widget];
    entry.window = window;
    entry.provider = std::move(provider);
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
}

bool IsAttached(const wxWindow* window)
{
    return window != nullptr && Find(WidgetOf(window)) != nullptr;
}

void ItemsChanged(wxWindow* window)
{
    if (window == nullptr)
        return;
    GtkWidget* widget = WidgetOf(window);
    Entry* entry = Find(widget);
    if (entry == nullptr || !entry->asked)
        return;
    // Told only to a screen reader that has seen the window's object.
    AtkObject* parent = gtk_widget_get_accessible(widget);
    const gint own = WindowParentClass()->get_n_children(parent);
    const size_t before = entry->items.size();
    std::vector<AtkObject*> old = entry->items;
    for (AtkObject* item : old)
        g_object_ref(item);
    MakeItems(*entry, widget, parent);
    for (size_t i = entry->items.size(); i < before; ++i)
        g_signal_emit_by_name(parent, "children-changed::remove", own + static_cast<gint>(i), old[i]);
    for (size_t i = before; i < entry->items.size(); ++i)
        g_signal_emit_by_name(parent, "children-changed::add", own + static_cast<gint>(i), entry->items[i]);
    for (AtkObject* item : old)
        g_object_unref(item);
    // Names and states of the remaining elements may have changed too.
    for (size_t i = 0; i < std::min(before, entry->items.size()); ++i)
        g_object_notify(G_OBJECT(entry->items[i]), "accessible-name");
}

namespace {

// The tabs of a notebook's tab row.
class CNotebookTabs : public IProvider {
public:
    explicit CNotebookTabs(wxAuiTabCtrl* tabs) : m_tabs(tabs) {}

    bool Describe(wxString& name, Role& role) const override
    {
        name = "Windows";
        role = Role::PageTabList;
        return true;
    }
    size_t GetItemCount() const override { return m_tabs->GetPageCount(); }
    Item GetItem(size_t index) const override
    {
        Item item;
        if (index >= m_tabs->GetPageCount())
            return item;
        const wxAuiNotebookPage& page = m_tabs->GetPage(index);
        item.name = page.caption;
        item.role = Role::PageTab;
        item.selected = page.active;
        if (m_tabs->IsShownOnScreen() && !page.rect.IsEmpty())
            item.screenRect = wxRect(m_tabs->ClientToScreen(page.rect.GetPosition()), page.rect.GetSize());
        return item;
    }
    bool ActivateItem(size_t index) override
    {
        auto* notebook = wxDynamicCast(m_tabs->GetParent(), wxAuiNotebook);
        if (notebook == nullptr || index >= m_tabs->GetPageCount())
            return false;
        const int page = notebook->GetPageIndex(m_tabs->GetPage(index).window);
        if (page == wxNOT_FOUND)
            return false;
        notebook->SetSelection(static_cast<size_t>(page));
        return true;
    }

private:
    wxAuiTabCtrl* m_tabs;
};

}  // namespace

void DescribeNotebookTabs(wxWindow* tabRow)
{
    auto* tabs = wxDynamicCast(tabRow, wxAuiTabCtrl);
    if (tabs == nullptr)
        return;
    if (Entry* entry = Find(WidgetOf(tabs))) {
        // A tab came or went since a screen reader last looked.
        if (entry->asked && entry->items.size() != tabs->GetPageCount())
            ItemsChanged(tabs);
        return;
    }
    Attach(tabs, std::make_shared<CNotebookTabs>(tabs));
}

}  // namespace NsAccessible
