// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formsettings.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <cstdlib>

namespace formkit {

QStringList formSettingsErrors(const QWidget *form)
{
    QStringList errors;
    const auto oneOf = [&](const char *name, const QStringList &known) {
        const QVariant value = form->property(name);
        if (value.isValid() && !known.contains(value.toString()))
            errors << QStringLiteral("%1: %2 \"%3\" is none of %4")
                          .arg(form->objectName(), QLatin1String(name), value.toString(), known.join(u", "));
    };
    oneOf("borderStyle", {QStringLiteral("bsSingle"), QStringLiteral("bsSizeable")});
    oneOf("position", {QStringLiteral("poDefaultPosOnly"), QStringLiteral("poDesigned")});
    const QStringList knownIcons{QStringLiteral("biSystemMenu"), QStringLiteral("biMinimize"),
                                 QStringLiteral("biMaximize")};
    const QVariant icons = form->property("borderIcons");
    if (icons.isValid())
        for (const QString &icon : icons.toString().split(u','))
            if (!knownIcons.contains(icon))
                errors << QStringLiteral("%1: borderIcons \"%2\" is none of %3")
                              .arg(form->objectName(), icon, knownIcons.join(u", "));
    if (form->property("position").toString() == u"poDesigned"
        && form->property("designedPosition").userType() != QMetaType::QPoint)
        errors << QStringLiteral("%1: poDesigned without a designedPosition point").arg(form->objectName());

    QList<const QWidget *> widgets{form};
    for (const QWidget *child : form->findChildren<QWidget *>())
        widgets << child;
    for (const QWidget *widget : std::as_const(widgets)) {
        bool isNumber = true;
        const QVariant height = widget->property("fontHeight");
        if (height.isValid() && (height.toInt(&isNumber), !isNumber || height.toInt() == 0))
            errors << QStringLiteral("%1: fontHeight \"%2\" is no height").arg(widget->objectName(), height.toString());
        for (const char *name : {"autoSize", "continuesText"}) {
            const QVariant value = widget->property(name);
            if (value.isValid() && (value.userType() != QMetaType::Bool || !qobject_cast<const QLabel *>(widget)))
                errors << QStringLiteral("%1: %2 is a yes or no of a label")
                              .arg(widget->objectName(), QLatin1String(name));
        }
    }
    return errors;
}

void applyFormSettings(QWidget *form)
{
    // A setting the code does not know is a mistake in the layout data:
    // fatal where the developer runs a debug build (the sanitizer suite
    // does), a warning elsewhere.
    for (const QString &error : formSettingsErrors(form)) {
#ifdef QT_DEBUG
        qFatal("Form setting: %s", qPrintable(error));
#else
        qWarning("Form setting: %s", qPrintable(error));
#endif
    }
    const QString border = form->property("borderStyle").toString();
    const QString icons = form->property("borderIcons").toString();
    const QString position = form->property("position").toString();

    if (!icons.isEmpty()) {
        Qt::WindowFlags flags =
            form->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
        const QStringList chosen = icons.split(u',');
        if (chosen.contains(u"biSystemMenu"))
            flags |= Qt::WindowSystemMenuHint;
        if (chosen.contains(u"biMinimize"))
            flags |= Qt::WindowMinimizeButtonHint;
        if (chosen.contains(u"biMaximize"))
            flags |= Qt::WindowMaximizeButtonHint;
        form->setWindowFlags(flags);
    }

    // Pixel heights, the form's first so that its controls inherit it.
    QList<QWidget *> sized{form};
    sized += form->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(sized)) {
        const QVariant height = widget->property("fontHeight");
        if (!height.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(std::abs(height.toInt()));
        widget->setFont(font);
    }

    // The menu bar and its drop-downs share the form's font. Drop-downs are
    // windows of their own and would not inherit it, and a platform theme
    // gives both its own menu fonts.
    for (QMenuBar *bar : form->findChildren<QMenuBar *>())
        bar->setFont(form->font());
    for (QMenu *menu : form->findChildren<QMenu *>())
        menu->setFont(form->font());

    if (border == QLatin1String("bsSingle")) {
        // A window with a layout takes the size its layout asks for (the
        // menu bar's height is only known at run time); one without keeps
        // its designed client size.
        if (QLayout *layout = form->layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
        else
            form->setFixedSize(form->size());
        // And it says so to the window system: on Windows Qt gives every
        // top-level window a sizing frame unless told it is of fixed size,
        // and a window manager then offers to maximize it (Wine's tells
        // X11's so). Other platforms take the fixed size from the size
        // limits alone and ignore the hint.
        form->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    }

    // Labels marked autoSize fit their text in whatever face replaced the
    // designed one, keeping their top-left corner. Measuring text loads the
    // font, so a window that starts hidden does it when first shown.
    struct FitLabelsWhenShown : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show) {
                for (QLabel *label : watched->findChildren<QLabel *>())
                    if (label->property("autoSize").toBool())
                        label->adjustSize();
                deleteLater();
            }
            return false;
        }
    };
    form->installEventFilter(new FitLabelsWhenShown(form));

    if (position == QLatin1String("poDesigned"))
        form->move(form->property("designedPosition").toPoint());
}

void substituteDesignFonts()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                                QStringLiteral("DejaVu Sans")});
#ifdef Q_OS_WIN
    // Windows hints glyphs in both directions by default, which rounds each
    // advance up to whole pixels: an 11 px label drawn 75 px wide takes 79
    // there and is cut off. Hinting only vertically keeps the widths the
    // windows were laid out for, as Linux desktops hint by default.
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QGuiApplication::setFont(font);
#endif
}

} // namespace formkit
