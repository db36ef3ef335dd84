# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the main window's controls lie, from its layout file."""

import xml.etree.ElementTree as ElementTree


def layout(ui_file):
    """Each named widget's box within the area below the menu bar, from the
    window's layout file."""
    boxes = {}

    def walk(node, dx, dy):
        for widget in node.findall("widget"):
            rect = widget.find("property[@name='geometry']/rect")
            x, y = dx, dy
            if rect is not None:
                x += int(rect.find("x").text)
                y += int(rect.find("y").text)
                boxes[widget.get("name")] = (x, y, int(rect.find("width").text), int(rect.find("height").text))
            walk(widget, x, y)

    main = ElementTree.parse(ui_file).getroot().find("widget")
    walk(main.find("widget[@name='ClientArea']"), 0, 0)
    return boxes
