/*
 * Walks the built ribbon once and gives its windows providers or names that answer a screen
 * reader's questions. A provider keeps copies of the layout's targets, but asks the layout for
 * their state and place at the moment of the question and runs them through it. The layout may go
 * before the providers do, so they share a flag with it that is tested before the layout is used.
 * Scroll buttons are the exception to the single walk: they are looked for again after the bar
 * changes size.
 */
#include "shell/ribbon_accessible.h"

#include "platform/wx/accessible.h"
#include "shell/ribbon_layout.h"
#include "shell/ribbon_layout_table.h"

#include <vector>

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

using NsAccessible::Item;
using NsAccessible::Role;
using NsRibbon::ElementKind;
using NsRibbon::Target;

namespace {

// A window of the ribbon: its own name and role, and the ribbon targets it draws (or the one it is).
class CRibbonWindowProvider : public NsAccessible::IProvider {
public:
    CRibbonWindowProvider(CRibbonLayout& layout, std::shared_ptr<bool> alive, const wxString& name, Role role)
        : m_layout(layout), m_alive(std::move(alive)), m_name(name), m_role(role)
    {
    }

    // The window itself is this target (a button of the tab row).
    void SetSelf(const Target& target) { m_self = target; m_hasSelf = true; }
    void SetItems(std::vector<Target> items) { m_items = std::move(items); }

    // Answers from its own copies, so name and role stay available after the layout has gone.
    bool Describe(wxString& name, Role& role) const override
    {
        name = m_name;
        role = m_role;
        return true;
    }
    bool CanActivateSelf() const override { return m_hasSelf; }
    // The order of the tests matters: m_self means something only after SetSelf, and the layout
    // may be touched only while the flag is true.
    bool ActivateSelf() override { return m_hasSelf && *m_alive && m_layout.RunTarget(m_self); }
    size_t GetItemCount() const override { return *m_alive ? m_items.size() : 0; }
    Item GetItem(size_t index) const override
    {
        Item item;
        // A reader may hold an index from an earlier count, so one past the end, or a layout that
        // has gone, gives an empty item.
        if (!*m_alive || index >= m_items.size())
            return item;
        const Target& target = m_items[index];
        item.name = target.name;
        if (target.kind == ElementKind::CategoryTab) {
            item.role = Role::PageTab;
            // Compared at each question: with category 2 active, the tab whose target has category
            // 2 reads as selected and a tab of category 3 does not.
            item.selected = static_cast<int>(m_layout.GetActiveCategory()) == target.category;
        } else {
            item.role = NsRibbonTable::IsCheckedButton(target.id) ? Role::ToggleButton : Role::PushButton;
        }
        item.enabled = m_layout.IsTargetEnabled(target);
        item.checked = m_layout.IsTargetChecked(target);
        item.screenRect = m_layout.GetTargetScreenRect(target);
        return item;
    }
    bool ActivateItem(size_t index) override
    {
        return *m_alive && index < m_items.size() && m_layout.RunTarget(m_items[index]);
    }

private:
    // A plain reference that does not keep the layout alive: test *m_alive before any use of it.
    CRibbonLayout& m_layout;
    std::shared_ptr<bool> m_alive;
    wxString m_name;
    Role m_role;
    Target m_self;
    bool m_hasSelf = false;
    std::vector<Target> m_items;
};

// Names the bar's scroll buttons by the way they scroll (they stand at the category's left or right end).
void NameScrollButtons(wxRibbonBar* bar)
{
    for (wxWindow* child : bar->GetChildren()) {
        // The class is matched by its run-time name. Buttons already described are passed over, so
        // this can run after each resize without attaching twice.
        if (wxString(child->GetClassInfo()->GetClassName()) != "wxRibbonPageScrollButton" ||
            NsAccessible::IsAttached(child))
            continue;
        NsAccessible::DescribeLive(
            child,
            [child, bar] {
                // Worked out when asked, because the buttons move with the bar's width: in a bar
                // 800 wide the border is 400, so a button at 0 scrolls left and one at 780 scrolls
                // right.
                return child->GetPosition().x < bar->GetClientSize().GetWidth() / 2 ? wxString("Scroll left")
                                                                                       : wxString("Scroll right");
            },
            Role::PushButton);
    }
}

}  // namespace

namespace NsRibbonAccessible {

// Call once the pages, panels and button bars exist: the walk below sees the children present now,
// and does nothing without a bar.
void Describe(CRibbonLayout& layout, const std::shared_ptr<bool>& alive)
{
    wxRibbonBar* bar = layout.GetBar();
    if (bar == nullptr)
        return;
    auto make = [&](const wxString& name, Role role) {
        return std::make_shared<CRibbonWindowProvider>(layout, alive, name, role);
    };

    // The bar holds the category tabs; the tab row's buttons are windows of their own.
    std::vector<Target> tabs;
    for (const Target& target : layout.GetTabRowTargets()) {
        if (target.kind == ElementKind::CategoryTab) {
            tabs.push_back(target);
        } else if (target.window != nullptr) {
            auto button = make(target.name, Role::PushButton);
            button->SetSelf(target);
            NsAccessible::Attach(target.window, button);
        }
    }
    auto ribbon = make("Ribbon", Role::PageTabList);
    ribbon->SetItems(tabs);
    NsAccessible::Attach(bar, ribbon);

    for (const Target& tab : tabs) {
        const auto category = static_cast<NsRibbon::Category>(tab.category);
        wxRibbonPage* page = layout.GetCategory(category);
        if (page == nullptr)
            continue;
        NsAccessible::Attach(page, make(tab.name, Role::Panel));
        const std::vector<Target> elements = layout.GetCategoryTargets(category);
        for (wxWindow* child : page->GetChildren()) {
            auto* panel = wxDynamicCast(child, wxRibbonPanel);
            if (panel == nullptr)
                continue;
            NsAccessible::Attach(panel, make(panel->GetLabel(), Role::Panel));
            for (wxWindow* inner : panel->GetChildren()) {
                auto* buttons = wxDynamicCast(inner, wxRibbonButtonBar);
                if (buttons == nullptr)
                    continue;
                std::vector<Target> items;
                for (const Target& element : elements) {
                    // Panel buttons are not windows, so they become items of the bar that draws
                    // them, in the layout's order. Elements without a button bar match none here
                    // and are handled by window below.
                    if (element.buttonBar == buttons)
                        items.push_back(element);
                }
                auto provider = make(panel->GetLabel(), Role::ToolBar);
                provider->SetItems(std::move(items));
                NsAccessible::Attach(buttons, provider);
            }
        }
        // Boxes and date fields go by the label beside them, and so do the edit and the arrows inside them.
        for (const Target& element : elements) {
            // A check box carries its own text, so it needs no name from a label beside it.
            if (element.window == nullptr || element.kind == ElementKind::CheckBox)
                continue;
            NsAccessible::Attach(element.window, make(element.name, Role::Panel));
            for (wxWindow* inner : element.window->GetChildren()) {
                if (!NsAccessible::IsAttached(inner))
                    NsAccessible::Name(inner, element.name);
            }
        }
    }

    // The buttons that scroll a category too wide for the window come and go with the window's width.
    bar->Bind(wxEVT_SIZE, [bar, alive](wxSizeEvent& event) {
        // Lets the bar do its own layout for the new size as well.
        event.Skip();
        // Put off until the size event is over, when the bar has made or removed its scroll
        // buttons. The flag is tested when the call runs, since the layout may go in between.
        bar->CallAfter([bar, alive] {
            if (*alive)
                NameScrollButtons(bar);
        });
    });
    NameScrollButtons(bar);
}

}  // namespace NsRibbonAccessible
