#pragma once
// An entry's own context menu, opened as the user opens it: a right click through the window.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Opens the context menu of `entry` by a right click at its centre; null when none opened.
inline QPointer<QMenu> OpenContextMenu(QWidget& entry) {
    QWidget* window = entry.window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      entry.mapTo(window, entry.rect().center()));
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && !QTest::qWaitForWindowExposed(menu)) return nullptr;
    return menu;
}

// The menu's item whose text holds `text` ("Paste"); null when there is none.
inline QAction* MenuItem(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text().contains(text)) return action;
    return nullptr;
}
