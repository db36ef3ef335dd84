// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adaptation.h"

#include "announcer.h"
#include "fieldaccess.h"
#include "formstyle.h"
#include "framewatch.h"
#include "menualt.h"
#include "platform.h"
#include "questionbox.h"
#include "showontop.h"
#include "swayfloat.h"

#include "formkit/modelessform.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace desktop {

namespace {

// Hands each window, as it is shown, to the workarounds for windows.
class WindowWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog))
            return false;
        if (type == Qt::Dialog && widget->objectName() == QLatin1String("Confirmation"))
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                prepareQuestionBox(box);
        watchFrameChanges(widget);
        floatWhenMapped(widget);
        return false;
    }
};

} // namespace

void adaptToDesktop()
{
    // Once for the application: the tests make their windows anew for every
    // case, and each time through the start-up.
    static const char adapted[] = "klopfomatAdaptedToDesktop";
    if (qApp->property(adapted).toBool())
        return;
    qApp->setProperty(adapted, true);
    useFormStyle();
    tellScreenReadersOfFields();
    makeAnnouncersNotifications();
    formkit::ModelessForm::setShowRoute(showOnTop);
    qApp->installEventFilter(new WindowWatch(qApp));
    qApp->installEventFilter(new FieldWatch(qApp));
    if (platform::hasAtSpiBridge() && !platform::switchedOff("late-alt"))
        qApp->installEventFilter(new LateAltGuard(qApp));
}

} // namespace desktop
