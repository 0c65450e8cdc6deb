// The texts that Qt's own controls show in the window, their context menus,
// in the user's language as Qt translates them; the program's captions stay
// as they are.

#include "ui/frmvivarium.h"
#include "ui/translation.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

QString firstAction(const QMenu& menu) {
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            return action->text();
        }
    }
    return {};
}

// A scroll bar makes its menu as it opens it and waits in it; it is read
// and closed from inside.
QString scrollBarMenuFirstAction(QScrollBar& bar) {
    QString text;
    QTimer::singleShot(0, [&text] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            text = firstAction(*menu);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, bar.rect().center(),
                            bar.mapToGlobal(bar.rect().center()));
    QCoreApplication::sendEvent(&bar, &event);
    return text;
}

struct LanguageCase {
    const char* name;
    QLocale locale;
    QString countBoxFirst;   // the start of the count box's menu's first entry
    QString scrollBarFirst;  // the scroll bar menu's first entry
};

TEST(ControlTexts, ContextMenusFollowTheUsersLanguageAndCaptionsStay) {
    const LanguageCase cases[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("&Undo"),
         QStringLiteral("Scroll here")},
        {"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("元に戻す(&U)"),
         QStringLiteral("ここにスクロール")},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InstalledTranslations installed = installTranslations(c.locale);
        frmVivarium window;
        window.show();

        const std::unique_ptr<QMenu> countBoxMenu(window.Text1->createStandardContextMenu());
        EXPECT_TRUE(firstAction(*countBoxMenu).startsWith(c.countBoxFirst))
            << firstAction(*countBoxMenu).toStdString();
        EXPECT_EQ(scrollBarMenuFirstAction(*window.hsbVivarium).toStdString(),
                  c.scrollBarFirst.toStdString());
        EXPECT_EQ(window.comStart->text(), QStringLiteral("START"));
        EXPECT_EQ(window.cmdCls->text(), QStringLiteral("クリア"));
    }
}

}  // namespace
