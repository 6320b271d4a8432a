// The ribbon as screen readers see it: the bar with its category tabs, each category and panel by its name,
// the buttons of the panels and of the tab row with their names, roles and states, each one run as a click.
#pragma once

#include <memory>

class CRibbonLayout;

namespace NsRibbonAccessible {

// Describes the built ribbon of the layout; alive turns false when the layout goes.
void Describe(CRibbonLayout& layout, const std::shared_ptr<bool>& alive);

}  // namespace NsRibbonAccessible
