/*
 * Rebuilds a Qt menu from a menu model in one pass over the items, each becoming a separator, a
 * sub-menu or an action. Sub-menus are filled by recursion or handed to the attach callback.
 */
#include "platform/fx/CQtMenuAdapter.h"

#include <QAction>
#include <QMenu>

#include "platform/fx/CMenu.h"

std::pair<QString, QKeySequence> CQtMenuAdapter::SplitText(const std::string& text)
{
    QString all = QString::fromStdString(text);
    int tab = all.indexOf('\t');
    if (tab < 0) return {all, QKeySequence()};
    QString keys = all.mid(tab + 1);
    // Portable key text joins keys with plus signs: "Ctrl-Shift-S" becomes "Ctrl+Shift+S", while
    // the minus key in "Ctrl+-" stays, as no modifier name stands directly before it.
    for (const char* modifier : {"Ctrl", "Alt", "Shift"})
        keys.replace(QString(modifier) + '-', QString(modifier) + '+', Qt::CaseInsensitive);
    return {all.left(tab), QKeySequence(keys, QKeySequence::PortableText)};
}

void CQtMenuAdapter::Fill(QMenu* qtMenu, CMenu* model, const Chosen& chosen, const AttachPopup& attach)
{
    // Sub-menus are child widgets that clear() does not delete, so without this they would pile up
    // with each refill.
    for (QMenu* sub : qtMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) sub->deleteLater();
    qtMenu->clear();
    for (int i = 0; i < model->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = model->GetItem(i);
        if (item->separator) {
            qtMenu->addSeparator();
            continue;
        }
        auto [text, shortcut] = SplitText(item->text);
        if (item->popup) {
            auto* sub = new QMenu(text, qtMenu);
            qtMenu->addMenu(sub);
            sub->setEnabled(item->enabled);
            if (attach)
                attach(sub, item->popup.get());
            else
                Fill(sub, item->popup.get(), chosen);
            continue;
        }
        QAction* action = qtMenu->addAction(text);
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        action->setEnabled(item->enabled);
        // Comes before setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(item->checked);
        action->setChecked(item->checked);
        action->setData(item->id);
        const unsigned id = item->id;
        QObject::connect(action, &QAction::triggered, action, [chosen, id] {
            if (chosen) chosen(id);
        });
    }
}
