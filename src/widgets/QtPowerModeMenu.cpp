/*
 * Shows an optional PowerModeMenu as a submenu of checkable profile items in one exclusive group,
 * followed by plain note items, and reports a chosen profile through the Choose callback. The last
 * menu shown is kept so that a click's change to the checks can be undone, leaving them as that
 * menu says.
 */
#include "QtPowerModeMenu.h"

#include <algorithm>

namespace voltaro {

QtPowerModeMenu::QtPowerModeMenu(QMenu& submenu, QAction& entry, Choose choose)
    : m_submenu(submenu), m_entry(entry), m_choose(std::move(choose)) {
    // The entry stays hidden until show receives a menu.
    m_entry.setVisible(false);
}

void QtPowerModeMenu::show(const std::optional<PowerModeMenu>& menu) {
    m_shown = menu;
    // Shown again only when it changed, which is seldom: built afresh.
    m_submenu.clear();
    delete m_group;
    m_group = nullptr;
    m_entry.setVisible(menu.has_value());
    if (!menu)
        return;
    m_group = new QActionGroup(this);
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const PowerModeMenu::Item& item : menu->items) {
        QAction* action = m_submenu.addAction(QString::fromStdString(item.title));
        action->setCheckable(true);
        action->setChecked(item.checked);
        m_group->addAction(action);
        // Qt has already moved the check by the time this runs, so it is put back before the
        // choice is reported.
        connect(action, &QAction::triggered, this, [this, profile = item.profile] {
            restoreChecks();
            m_choose(profile);
        });
    }
    if (!menu->notes.empty())
        m_submenu.addSeparator();
    for (const std::string& note : menu->notes)
        m_submenu.addAction(QString::fromStdString(note));
}

void QtPowerModeMenu::restoreChecks() {
    if (!m_shown || m_group == nullptr)
        return;
    const QList<QAction*> actions = m_group->actions();
    // Group actions were added in item order, so the index pairs each action with its item; note
    // items are not in the group.
    for (qsizetype index = 0; index < actions.size() && index < static_cast<qsizetype>(m_shown->items.size()); ++index)
        actions[index]->setChecked(m_shown->items[static_cast<std::size_t>(index)].checked);
    // An exclusive group keeps one checked: with no profile active, let none be.
    if (std::none_of(m_shown->items.begin(), m_shown->items.end(), [](const auto& item) { return item.checked; }))
        if (QAction* checked = m_group->checkedAction())
            checked->setChecked(false);
}

} // namespace voltaro
