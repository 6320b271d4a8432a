/*
 * Shows the elements that a wx window draws itself to assistive technologies as ATK objects.
 * Attach files a provider in a registry keyed by the window's GTK widget, and every ATK request
 * finds its way back to the provider through that key. Element objects are made only when the
 * window's children are first asked for; from then on ItemsChanged queues a comparison of the
 * provider's present elements with those last told, and signals go out for the differences.
 * Actions run later from the event loop. When the widget is destroyed, its entry goes and its
 * element objects turn defunct.
 */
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

// What is kept for one described window. Once asked is set, items and told run in parallel:
// items[i] is the object that stands for told[i]. Until then both are empty. The object pointers
// are plain, so whoever drops one from items must also give up its reference, which Release does.
struct Entry {
    wxWindow* window = nullptr;
    std::shared_ptr<IProvider> provider;
    std::vector<AtkObject*> items;   // one reference each; made when a screen reader first asks
    std::vector<Item> told;          // what the screen reader was last told of each of them
    bool asked = false;              // the window's own object has been asked for its elements
    bool changePending = false;      // a change is to be told once the current event is handled
};

// A map keeps its nodes in place, so an Entry pointer from Find stays good while other windows are
// added and ends only when its own entry is erased.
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

// Prefers the inner widget that wx draws on and takes the outer one when there is none.
// Registering and looking up must both go through here, or they would use different keys for the
// same window.
GtkWidget* WidgetOf(const wxWindow* window)
{
    return window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget;
}

// Gives null for an object that belongs to no widget, and also once its widget has been destroyed,
// because GTK clears the link then.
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
    case Role::StatusBar:
        return ATK_ROLE_STATUSBAR;
    case Role::Label:
        return ATK_ROLE_LABEL;
    case Role::Alert:
        return ATK_ROLE_ALERT;
    }
    return ATK_ROLE_UNKNOWN;
}

// Keeps a text for as long as the object lives (ATK hands out names as borrowed strings).
const gchar* KeepText(GObject* object, const char* key, const wxString& text)
{
    gchar* copy = g_strdup(text.utf8_str().data());
    // Storing under the same key frees the earlier copy, so a returned pointer holds only until
    // the next request for that text on the same object.
    g_object_set_data_full(object, key, copy, g_free);
    return copy;
}

// Runs after the assistive technology's request has been answered: what the element does may show a modal
// dialog, whose loop must not hold the request's reply.
void RunLater(GtkWidget* widget, int index, bool toggle = false)
{
    if (wxTheApp == nullptr)
        return;
    // The widget pointer serves only as a key when the call runs: if the window has gone
    // meanwhile, Find gives null and nothing happens.
    wxTheApp->CallAfter([widget, index, toggle] {
        Entry* entry = Find(widget);
        if (entry == nullptr)
            return;
        // A reference of its own keeps the provider alive through the call, since the action may
        // close the window or replace its provider and so drop the entry's reference.
        const std::shared_ptr<IProvider> provider = entry->provider;
        // An index below zero, as WindowDoAction passes it, means the window itself and not one of
        // its elements.
        if (index < 0)
            provider->ActivateSelf();
        else if (toggle)
            provider->ToggleItem(static_cast<size_t>(index));
        else
            provider->ActivateItem(static_cast<size_t>(index));
    });
}

}  // namespace

// ---- one drawn element: an object of its own with a name, a role, states, a place and a click ----

G_BEGIN_DECLS

typedef struct {
    // The parent instance must stay the first member: GObject and the casts in this file rely on
    // both starting at the same address.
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

// Reads the element afresh from the provider for each request, so answers never come from the told
// list. False, with item untouched, when the window has gone or the provider now has fewer
// elements than the object's index needs; callers then answer as for a defunct object.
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

// Gives the place in the same numbering that WindowChild reads: with two child widgets, the
// element with index 3 is child 5.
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
        // Frees only the list; the child widgets in it still belong to the container.
        g_list_free(children);
    }
    return own + self->index;
}

// Builds a new set that the caller owns. TellChanges signals changes by the same conditions, so a
// state derived differently here must be changed there too.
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
    if (item.role == Role::CheckBox || item.role == Role::ToggleButton || item.toggles)
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
    // Mixed wins over checked: an element with both flags set reports only INDETERMINATE, so a
    // reader does not call a partly checked box checked.
    if (item.mixed)
        atk_state_set_add_state(states, ATK_STATE_INDETERMINATE);
    else if (item.checked)
        atk_state_set_add_state(states, ATK_STATE_CHECKED);
    if (item.role == Role::PageTab || item.role == Role::TreeItem) {
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        if (item.selected)
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
    }
    if (item.role == Role::TreeItem)
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (item.focused)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    if (item.expandable) {
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (item.expanded)
            atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    }
    return states;
}

// Turns the provider's screen rectangle into the asked coordinates by subtracting an origin, which
// stays (0, 0) for screen coordinates. An element at x 540 in a window whose left edge is at 500
// gives 40 for ATK_XY_PARENT. An element that is gone or not shown leaves all four values at -1.
void ItemExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type)
{
    *x = *y = *width = *height = -1;
    auto* object = ATK_OBJECT(component);
    auto* self = reinterpret_cast<QuilletItemAccessible*>(object);
    Item item;
    if (!ItemOf(object, item) || item.screenRect.IsEmpty())
        return;
    wxPoint origin;
    // Cannot be null here, because ItemOf has just found the same entry.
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

// TRUE means that the action has been queued, not that it has succeeded; what the provider returns
// later is not passed on. Action 0 is the click, and action 1 exists only for elements that
// toggle.
gboolean ItemDoAction(AtkAction* action, gint index)
{
    auto* self = reinterpret_cast<QuilletItemAccessible*>(action);
    Item item;
    if (!ItemOf(ATK_OBJECT(action), item) || !item.enabled)
        return FALSE;
    if (index == 0) {
        RunLater(self->widget, self->index, false);
        return TRUE;
    }
    if (index == 1 && item.toggles) {
        RunLater(self->widget, self->index, true);
        return TRUE;
    }
    return FALSE;
}

gint ItemActionCount(AtkAction* action)
{
    Item item;
    return ItemOf(ATK_OBJECT(action), item) && item.toggles ? 2 : 1;
}

const gchar* ItemActionName(AtkAction*, gint index)
{
    return index == 0 ? "click" : index == 1 ? "toggle" : nullptr;
}

// Hands out the depth of a tree's row counted from 1, so level 0 becomes "1". An element without a
// level gives null, which is an empty set.
AtkAttributeSet* ItemAttributes(AtkObject* object)
{
    Item item;
    if (!ItemOf(object, item) || item.level < 0)
        return nullptr;
    // The caller frees the set with atk_attribute_set_free, which uses g_free on the struct and
    // both strings, so all three must come from GLib's allocator.
    auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    attribute->name = g_strdup("level");
    attribute->value = g_strdup_printf("%d", item.level + 1);
    return g_slist_append(nullptr, attribute);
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

// The macro also defines the get_type function declared above and ties the two interface tables to
// the type.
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
    object->get_attributes = ItemAttributes;
}

// With these values ItemOf fails, so a new object reports itself as defunct until NewItemObject
// has filled in both fields.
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

// Adds nothing to GTK's class or instance: what belongs to a described window lies in the
// registry, so windows without a provider can have this type too.
typedef struct {
    GtkContainerAccessibleClass parent_class;
} QuilletWindowAccessibleClass;

GType quillet_window_accessible_get_type(void);

G_END_DECLS

namespace {

// Declared ahead because the pointer it returns is defined by the type macro further down.
AtkObjectClass* WindowParentClass();

// Null when the widget has gone or no provider describes it; the name, role and child functions
// then answer as GTK's object does.
Entry* EntryOf(AtkObject* object)
{
    GtkWidget* widget = WidgetOfObject(object);
    return widget != nullptr ? Find(widget) : nullptr;
}

// The returned object carries one reference, which passes to the items list of the entry.
AtkObject* NewItemObject(GtkWidget* widget, int index, AtkObject* parent)
{
    auto* item = static_cast<QuilletItemAccessible*>(g_object_new(quillet_item_accessible_get_type(), nullptr));
    item->widget = widget;
    item->index = index;
    atk_object_set_parent(ATK_OBJECT(item), parent);
    return ATK_OBJECT(item);
}

// Gives up the registry's reference to an element object. An assistive technology may hold others,
// so the object can live on; with the widget cleared first, it already answers as defunct to
// anyone who reads it while the notification goes out.
void Release(AtkObject* item)
{
    reinterpret_cast<QuilletItemAccessible*>(item)->widget = nullptr;
    atk_object_notify_state_change(item, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(item);
}

// The element objects of the entry, made when a screen reader first asks.
void MakeItems(Entry& entry, GtkWidget* widget, AtkObject* parent)
{
    if (entry.asked)
        return;
    // From here on ItemsChanged queues comparisons for this window; before, there is nobody to
    // tell and nothing to compare with.
    entry.asked = true;
    // The snapshot also decides how many objects are made, which starts items and told at the same
    // length. No signal is sent, since the caller is just about to learn the children.
    entry.told = entry.provider->GetItems();
    for (size_t i = 0; i < entry.told.size(); ++i)
        entry.items.push_back(NewItemObject(widget, static_cast<int>(i), parent));
}

void TellState(AtkObject* object, AtkStateType state, bool before, bool now)
{
    if (before != now)
        atk_object_notify_state_change(object, state, now ? TRUE : FALSE);
}

// Tells the screen reader what changed among the window's elements since it was last told: elements that
// went and came (an element with a key keeps its object wherever it moves), then names and states that
// changed, then a changed selection.
void TellChanges(Entry& entry, GtkWidget* widget)
{
    // Cleared before any signal goes out: a listener that asks for children in the middle then
    // passes through TellPendingChanges without starting a second comparison on half-updated
    // lists.
    entry.changePending = false;
    if (!entry.asked)
        return;
    AtkObject* parent = gtk_widget_get_accessible(widget);
    // Asks GTK's version directly. The window's own function would count the elements as well, and
    // these positions must start after the child widgets alone.
    const gint own = WindowParentClass()->get_n_children(parent);
    std::vector<Item> now = entry.provider->GetItems();

    // Which earlier object each element now takes: by its key, or else by its place.
    std::map<std::uintptr_t, size_t> byKey;
    // If two earlier elements share a key, emplace keeps the first, and the second can no longer
    // be matched.
    for (size_t i = 0; i < entry.told.size(); ++i) {
        if (entry.told[i].key != 0)
            byKey.emplace(entry.told[i].key, i);
    }
    // from[i] is the earlier index of the element now at i, or -1 for a new one; kept marks the
    // earlier elements that live on. Keys 11, 12, 13 followed by 12, 13, 14 give from = {1, 2, -1}
    // and kept = {false, true, true}: 11 is removed at place 0 and 14 is added at place 2.
    std::vector<int> from(now.size(), -1);
    std::vector<bool> kept(entry.told.size(), false);
    for (size_t i = 0; i < now.size(); ++i) {
        size_t old = i;
        if (now[i].key != 0) {
            const auto found = byKey.find(now[i].key);
            if (found == byKey.end())
                continue;
            old = found->second;
        } else if (i >= entry.told.size() || entry.told[i].key != 0) {
            // An element without a key takes over only an earlier one at the same place that had
            // no key either; a keyed object is never handed to a different element.
            continue;
        }
        // Each earlier object can be taken once. A second element with the same key keeps -1 and
        // gets an object of its own.
        if (!kept[old]) {
            kept[old] = true;
            from[i] = static_cast<int>(old);
        }
    }
    // Those that went, from the last.
    for (size_t i = entry.told.size(); i-- > 0;) {
        // Going from the last keeps the announced places right: if 1 and 3 go, 3 is told first and
        // 1 is still at 1. The other way round, 3 would already have moved to 2.
        if (!kept[i]) {
            // The signal carries the object, so it must go out before Release, which may drop the
            // last reference.
            g_signal_emit_by_name(parent, "children-changed::remove", own + static_cast<gint>(i), entry.items[i]);
            Release(entry.items[i]);
        }
    }
    std::vector<AtkObject*> objects(now.size(), nullptr);
    bool selectionChanged = false;
    for (size_t i = 0; i < now.size(); ++i) {
        if (from[i] < 0)
            continue;
        AtkObject* object = entry.items[static_cast<size_t>(from[i])];
        // The object looks up its element by this index, so one that moved would otherwise answer
        // with the data of whatever took its old place. A mere move sends no signal.
        reinterpret_cast<QuilletItemAccessible*>(object)->index = static_cast<int>(i);
        objects[i] = object;
    }
    // Those that came, in their order.
    for (size_t i = 0; i < now.size(); ++i) {
        // Whatever is still empty is new. Places are told in rising order, so each one is already
        // the final place in the new list.
        if (objects[i] != nullptr)
            continue;
        objects[i] = NewItemObject(widget, static_cast<int>(i), parent);
        g_signal_emit_by_name(parent, "children-changed::add", own + static_cast<gint>(i), objects[i]);
        selectionChanged = selectionChanged || now[i].selected;
    }
    // The old snapshot is moved out because the comparison below still needs it, while the entry
    // must already hold the new lists when listeners react to the signals.
    const std::vector<Item> before = std::move(entry.told);
    // Copies plain pointers and touches no reference counts: kept objects bring their reference
    // along, new ones bring their first, and those that went were released above.
    entry.items = objects;
    entry.told = now;
    // What changed of those that stayed.
    for (size_t i = 0; i < now.size(); ++i) {
        if (from[i] < 0)
            continue;
        const Item& was = before[static_cast<size_t>(from[i])];
        const Item& is = now[i];
        AtkObject* object = objects[i];
        // Only announces that the name changed; a listener that then reads it gets the text from
        // the provider through ItemName.
        if (was.name != is.name)
            g_object_notify(G_OBJECT(object), "accessible-name");
        TellState(object, ATK_STATE_ENABLED, was.enabled, is.enabled);
        TellState(object, ATK_STATE_SENSITIVE, was.enabled, is.enabled);
        TellState(object, ATK_STATE_SHOWING, !was.screenRect.IsEmpty(), !is.screenRect.IsEmpty());
        TellState(object, ATK_STATE_INDETERMINATE, was.mixed, is.mixed);
        // Applies the rule of ItemStates that mixed hides checked. A checked element that becomes
        // mixed is told as INDETERMINATE on and CHECKED off, even though its checked flag stays
        // true.
        TellState(object, ATK_STATE_CHECKED, was.checked && !was.mixed, is.checked && !is.mixed);
        TellState(object, ATK_STATE_EXPANDED, was.expanded, is.expanded);
        TellState(object, ATK_STATE_SELECTED, was.selected, is.selected);
        selectionChanged = selectionChanged || was.selected != is.selected;
    }
    if (selectionChanged && ATK_IS_SELECTION(parent))
        g_signal_emit_by_name(parent, "selection-changed");
    // The focus last: a screen reader speaks the element the keyboard is on as it is now.
    for (size_t i = 0; i < now.size(); ++i) {
        // A new element counts as not focused before, so one that arrives with the focus is
        // announced as well.
        const bool was = from[i] >= 0 && before[static_cast<size_t>(from[i])].focused;
        TellState(objects[i], ATK_STATE_FOCUSED, was, now[i].focused);
    }
}

// Lets a request that arrives before the queued telling see the present elements. The queued call
// then finds the flag cleared and does nothing.
void TellPendingChanges(Entry& entry, GtkWidget* widget)
{
    if (entry.changePending)
        TellChanges(entry, widget);
}

// Counts the child widgets first, then the elements. The first such request makes the element
// objects, and a waiting change is told before counting so that the number fits the provider's
// present list.
gint WindowChildCount(AtkObject* object)
{
    const gint own = WindowParentClass()->get_n_children(object);
    Entry* entry = EntryOf(object);
    if (entry == nullptr)
        return own;
    MakeItems(*entry, WidgetOfObject(object), object);
    TellPendingChanges(*entry, WidgetOfObject(object));
    return own + static_cast<gint>(entry->items.size());
}

// Returns a new reference that the caller must release, as ref_child requires. Indexes below the
// number of child widgets go to GTK and the rest are elements: with one child widget, index 3 is
// element 2. Past the end the answer is null.
AtkObject* WindowChild(AtkObject* object, gint index)
{
    const gint own = WindowParentClass()->get_n_children(object);
    if (index < own)
        return WindowParentClass()->ref_child(object, index);
    Entry* entry = EntryOf(object);
    if (entry == nullptr)
        return nullptr;
    MakeItems(*entry, WidgetOfObject(object), object);
    TellPendingChanges(*entry, WidgetOfObject(object));
    const size_t at = static_cast<size_t>(index - own);
    return at < entry->items.size() ? ATK_OBJECT(g_object_ref(entry->items[at])) : nullptr;
}

// Asks the provider on each call, so a changing title needs no notice to be read correctly. When
// Describe returns false, GTK's own name is used.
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
    // The index -1 makes RunLater call ActivateSelf. As with elements, TRUE only says that the
    // call has been queued.
    RunLater(WidgetOfObject(ATK_OBJECT(action)), -1);
    return TRUE;
}

gint WindowActionCount(AtkAction* action)
{
    Entry* entry = EntryOf(ATK_OBJECT(action));
    return entry != nullptr && entry->provider->CanActivateSelf() ? 1 : 0;
}

const gchar* WindowActionName(AtkAction*, gint index)
{
    return index == 0 ? "click" : nullptr;
}

void WindowActionInit(AtkActionIface* iface)
{
    iface->do_action = WindowDoAction;
    iface->get_n_actions = WindowActionCount;
    iface->get_name = WindowActionName;
}

// The selected elements (a tree's selected row, a tab row's active tab).
std::vector<size_t> SelectedItems(AtkSelection* selection)
{
    std::vector<size_t> selected;
    Entry* entry = EntryOf(ATK_OBJECT(selection));
    if (entry == nullptr)
        return selected;
    // Read from the provider and not from the told list, so the selection is right even while a
    // change is waiting to be told.
    const std::vector<Item> items = entry->provider->GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].selected)
            selected.push_back(i);
    }
    return selected;
}

gint SelectionCount(AtkSelection* selection)
{
    return static_cast<gint>(SelectedItems(selection).size());
}

// Here at counts among the selected elements, not among the children. If only element 4 is
// selected and there is one child widget, at 0 becomes child 5. Going through WindowChild makes
// the objects if needed and gives the caller its own reference.
AtkObject* SelectionRef(AtkSelection* selection, gint at)
{
    const std::vector<size_t> selected = SelectedItems(selection);
    if (at < 0 || static_cast<size_t>(at) >= selected.size())
        return nullptr;
    AtkObject* object = ATK_OBJECT(selection);
    return WindowChild(object, WindowParentClass()->get_n_children(object) + static_cast<gint>(selected[static_cast<size_t>(at)]));
}

gboolean SelectionIsSelected(AtkSelection* selection, gint child)
{
    AtkObject* object = ATK_OBJECT(selection);
    const gint index = child - WindowParentClass()->get_n_children(object);
    const std::vector<size_t> selected = SelectedItems(selection);
    // The test for a negative index comes first: child widgets fall below zero here, and the cast
    // to size_t would turn that into a huge number.
    return index >= 0 && std::find(selected.begin(), selected.end(), static_cast<size_t>(index)) != selected.end();
}

gboolean SelectionAdd(AtkSelection* selection, gint child)
{
    AtkObject* object = ATK_OBJECT(selection);
    Entry* entry = EntryOf(object);
    const gint index = child - WindowParentClass()->get_n_children(object);
    // Child widgets and places past the end are refused, since only drawn elements can be selected
    // through the provider.
    if (entry == nullptr || index < 0 || static_cast<size_t>(index) >= entry->provider->GetItemCount())
        return FALSE;
    // Choosing an element is what a click on it does.
    RunLater(WidgetOfObject(object), index);
    return TRUE;
}

// The remaining entries of the table stay unset, and ATK answers FALSE for them, so clearing or
// removing a selection is not offered.
void WindowSelectionInit(AtkSelectionIface* iface)
{
    iface->get_selection_count = SelectionCount;
    iface->ref_selection = SelectionRef;
    iface->is_child_selected = SelectionIsSelected;
    iface->add_selection = SelectionAdd;
}

}  // namespace

G_DEFINE_TYPE_WITH_CODE(QuilletWindowAccessible, quillet_window_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, WindowActionInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, WindowSelectionInit))

static void quillet_window_accessible_class_init(QuilletWindowAccessibleClass* klass)
{
    // Replaces the functions in this class only; GTK's versions remain reachable through
    // WindowParentClass, which the replacements need for the child widgets and as their fallback.
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_n_children = WindowChildCount;
    object->ref_child = WindowChild;
    object->get_name = WindowName;
    object->get_role = WindowRole;
}

static void quillet_window_accessible_init(QuilletWindowAccessible*) {}

namespace {

// Calls to GTK's versions must go through this class. Taking the class from the object itself
// would lead back to the functions of this file and recurse without end.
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
    // This sets the type for the whole widget class, so once is enough. GTK wants a type derived
    // from the one the class already uses, which is why ours extends the container's accessible.
    gtk_widget_class_set_accessible_type(GTK_WIDGET_GET_CLASS(widget), quillet_window_accessible_get_type());
}

void Forget(GtkWidget* widget)
{
    auto& registry = Registry();
    const auto it = registry.find(widget);
    if (it == registry.end())
        return;
    // Erasing the entry would not drop the references behind its plain pointers, so each object is
    // released first and turns defunct for whoever still holds it.
    for (AtkObject* item : it->second.items)
        Release(item);
    registry.erase(it);
}

// GTK may emit "destroy" more than once for a widget; Forget finds no entry the second time and
// returns.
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
    // Must happen before anything asks for the widget's accessible object, because GTK creates
    // that object once and keeps it.
    InstallOnce(widget);
    Entry* existing = Find(widget);
    // Only the provider is exchanged. The objects made so far stay, and the queued comparison
    // matches them with the new provider's elements; the destroy handler is not connected a second
    // time.
    if (existing != nullptr) {
        existing->provider = std::move(provider);
        ItemsChanged(window);
        return;
    }
    Entry& entry = Registry()[widget];
    entry.window = window;
    entry.provider = std::move(provider);
    // Ties the entry to the widget's life, so that the registry never keeps a destroyed widget as
    // a key and the provider is let go with its window.
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
}

bool IsAttached(const wxWindow* window)
{
    return window != nullptr && Find(WidgetOf(window)) != nullptr;
}

void ItemsChanged(wxWindow* window)
{
    if (window == nullptr || window->IsBeingDeleted())
        return;
    GtkWidget* widget = WidgetOf(window);
    Entry* entry = Find(widget);
    // Told only to a screen reader that has seen the window's object; the changes of one event are told once.
    if (entry == nullptr || !entry->asked || entry->changePending)
        return;
    entry->changePending = true;
    // Looks the entry up again when it runs, because the window may have lost it by then. A
    // request for children may also have told the change already, in which case the flag is clear.
    window->CallAfter([widget] {
        if (Entry* pending = Find(widget))
            TellPendingChanges(*pending, widget);
    });
}

namespace {

// The outermost widget, unlike WidgetOf: for a scrolled window this is the scrolling container and
// not the area that is drawn on.
GtkWidget* OuterWidget(wxWindow* window)
{
    return window != nullptr ? window->m_widget : nullptr;
}

}  // namespace

void Name(wxWindow* window, const wxString& name)
{
    GtkWidget* outer = OuterWidget(window);
    if (outer == nullptr)
        return;
    // Holds the UTF-8 text for the whole function, since the pointer from data() is valid only
    // while this buffer lives.
    const wxScopedCharBuffer text = name.utf8_str();
    // A top-level window keeps its title as its name.
    if (!GTK_IS_WINDOW(outer))
        atk_object_set_name(gtk_widget_get_accessible(outer), text.data());
    // The window inside a scrolled one (or a top-level one) is named too, unless it describes itself.
    GtkWidget* inner = window->m_wxwindow;
    // The second test avoids naming the same widget twice. A described window is left out because
    // WindowName takes its name from the provider.
    if (inner != nullptr && inner != outer && Find(inner) == nullptr)
        atk_object_set_name(gtk_widget_get_accessible(inner), text.data());
}

// Stores a fixed name and role in GTK's object for the outer widget. Nothing is registered, so
// later changes need another call.
void Describe(wxWindow* window, const wxString& name, Role role)
{
    GtkWidget* outer = OuterWidget(window);
    if (outer == nullptr)
        return;
    const wxScopedCharBuffer text = name.utf8_str();
    AtkObject* object = gtk_widget_get_accessible(outer);
    atk_object_set_name(object, text.data());
    atk_object_set_role(object, AtkRoleOf(role));
}

namespace {

// A provider for a window without elements: it keeps the defaults that report none, and only the
// name is worked out, by calling the function at every request. Whatever the function captures
// must therefore stay valid until the provider is released.
class CLiveName : public IProvider {
public:
    CLiveName(std::function<wxString()> name, Role role) : m_name(std::move(name)), m_role(role) {}
    bool Describe(wxString& name, Role& role) const override
    {
        name = m_name();
        role = m_role;
        return true;
    }

private:
    std::function<wxString()> m_name;
    Role m_role;
};

}  // namespace

void DescribeLive(wxWindow* window, std::function<wxString()> name, Role role)
{
    Attach(window, std::make_shared<CLiveName>(std::move(name), role));
}

void NameScrollBars(wxWindow* window)
{
    GtkWidget* outer = OuterWidget(window);
    // The scroll bars belong to GTK's scrolled window, so a window whose outer widget is of
    // another kind has none to name here.
    if (outer == nullptr || !GTK_IS_SCROLLED_WINDOW(outer))
        return;
    if (GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(outer)))
        atk_object_set_name(gtk_widget_get_accessible(bar), "Vertical");
    if (GtkWidget* bar = gtk_scrolled_window_get_hscrollbar(GTK_SCROLLED_WINDOW(outer)))
        atk_object_set_name(gtk_widget_get_accessible(bar), "Horizontal");
}

namespace {

// The tabs of a notebook's tab row.
class CNotebookTabs : public IProvider {
public:
    // The tab row is borrowed, not owned. That holds because the registry entry that owns this
    // provider is removed when the row's widget is destroyed.
    CNotebookTabs(wxAuiTabCtrl* tabs, const wxString& name) : m_tabs(tabs), m_name(name) {}

    bool Describe(wxString& name, Role& role) const override
    {
        name = m_name;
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
        // The page's window identifies the tab, so a tab dragged to another place keeps its object
        // and a screen reader does not hear of one tab going and another coming.
        item.key = reinterpret_cast<std::uintptr_t>(page.window);
        // The page's rectangle is relative to the tab row and is moved to screen coordinates. A
        // tab without a visible place keeps an empty rectangle, which ItemStates reports as not
        // showing.
        if (m_tabs->IsShownOnScreen() && !page.rect.IsEmpty())
            item.screenRect = wxRect(m_tabs->ClientToScreen(page.rect.GetPosition()), page.rect.GetSize());
        return item;
    }
    bool ActivateItem(size_t index) override
    {
        auto* notebook = wxDynamicCast(m_tabs->GetParent(), wxAuiNotebook);
        if (notebook == nullptr || index >= m_tabs->GetPageCount())
            return false;
        // A split notebook has several tab rows, so a place in this row need not be the notebook's
        // page number: the first tab of a second row may be page 3. The page's window leads from
        // one to the other.
        const int page = notebook->GetPageIndex(m_tabs->GetPage(index).window);
        if (page == wxNOT_FOUND)
            return false;
        notebook->SetSelection(static_cast<size_t>(page));
        return true;
    }

private:
    wxAuiTabCtrl* m_tabs;
    wxString m_name;
};

}  // namespace

void DescribeNotebookTabs(wxWindow* tabRow, const wxString& name)
{
    auto* tabs = wxDynamicCast(tabRow, wxAuiTabCtrl);
    if (tabs == nullptr)
        return;
    // A row that is already described keeps its provider, and with it the name given in the first
    // call; the name passed now is not used.
    if (Find(WidgetOf(tabs)) != nullptr) {
        // A tab came, went, was renamed or chosen since a screen reader last looked.
        ItemsChanged(tabs);
        return;
    }
    Attach(tabs, std::make_shared<CNotebookTabs>(tabs, name));
}

}  // namespace NsAccessible
