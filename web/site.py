#!/usr/bin/env python3
"""Writes the site's page, stylesheet and manifest from the stored design. The
page holds the game's window, so that the first frame already shows it as the
program will, which then takes its elements over: the stylesheet puts each
button where the layer's floating puts it, in its font.

Usage: site.py DESIGN CAPTION_HEIGHT SOURCE_DIR SITE_DIR
"""
import html
import json
import re
import sys

# A string, a number, a name, a set, a symbol; anything else but white space is an error.
TOKEN = re.compile(r"('(?:[^'\n]|'')*')|(-?\d+)|([A-Za-z_][\w.]*)|(\[[^\]]*\])|([=:])|(\S)")


def read_design(text):
    """The design's form as nested dicts of name, class, properties and children."""
    tokens = []
    for match in TOKEN.finditer(text):
        string, number, name, values, symbol, stray = match.groups()
        if stray is not None:
            sys.exit(f"site.py: cannot read the design at {text[match.start():][:20]!r}")
        if string is not None:
            tokens.append(string[1:-1].replace("''", "'"))
        elif number is not None:
            tokens.append(int(number))
        elif values is not None:
            tokens.append([v.strip() for v in values[1:-1].split(",") if v.strip()])
        else:
            tokens.append(name or symbol)
    tokens.reverse()

    def read_object():
        if tokens.pop() != "object":
            sys.exit("site.py: expected 'object' in the design")
        name, _, kind = tokens.pop(), tokens.pop(), tokens.pop()
        thing = {"name": name, "class": kind, "properties": {}, "children": []}
        while tokens[-1] != "end":
            if tokens[-1] == "object":
                thing["children"].append(read_object())
            else:
                key, _, value = tokens.pop(), tokens.pop(), tokens.pop()
                thing["properties"][key] = value
        tokens.pop()
        return thing

    return read_object()


def font(control, form):
    """The font as the widget set writes it on a button: the control's own, or the form's."""
    props = control["properties"] if "Font.Name" in control["properties"] else form["properties"]
    height = props["Font.Height"]
    style = props.get("Font.Style", [])
    decorations = [css for name, css in (("fsUnderline", "underline"),
                                         ("fsStrikeOut", "line-through")) if name in style]
    return (f'font-family: "{props["Font.Name"]}", sans-serif; '
            f"font-size: {abs(height)}px; "
            f"font-weight: {'bold' if 'fsBold' in style else 'normal'}; "
            f"font-style: {'italic' if 'fsItalic' in style else 'normal'}; "
            f"text-decoration: {' '.join(decorations) or 'none'}")


def floated(side, position, size, designed_client):
    """A floating control's side: its centre at the same fraction of the client
    area's whole pixels, rounded, less half its size."""
    centre = position + size // 2
    return (f"{side}: calc(round(nearest, round(nearest, 100%, 1px) * {centre} / "
            f"{designed_client}, 1px) - {size // 2}px)")


def fill(template, texts):
    """The template with each @ZUMBEL_KEY@ replaced by its text."""
    for key, value in texts.items():
        template = template.replace(f"@ZUMBEL_{key}@", value)
    return template


def colour(style, name):
    """A colour of the stylesheet's :root, as it stands there."""
    return re.search(rf"--{name}: (#[0-9a-fA-F]{{6}});", style).group(1)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    design_path, caption_height, source, site = argv[1:]
    with open(design_path, encoding="utf-8") as f:
        form = read_design(f.read())
    props = form["properties"]
    if props.get("PixelsPerInch", 96) != 96:
        sys.exit("site.py: the page's window is written for a design of 96 pixels per inch")
    client = (props["Width"], props["Height"] - int(caption_height))
    buttons = [c for c in form["children"] if c["class"] == "TButton"]
    rules = []
    for number, button in enumerate(buttons, 1):
        p = button["properties"]
        if p.get("Anchors") != []:
            sys.exit(f"site.py: {button['name']} does not float; only floating buttons "
                     "are written into the page")
        rules.append(f".window > div > :nth-child({number}) {{ "
                     f"{floated('left', p['Left'], p['Width'], client[0])}; "
                     f"{floated('top', p['Top'], p['Height'], client[1])}; "
                     f"width: {p['Width']}px; height: {p['Height']}px; {font(button, form)} }}")
    caption = html.escape(props["Caption"])
    markup = (f'<main class="window"><h1 class="caption">{caption}</h1><div>' +
              "".join(f'<button type="button">{html.escape(b["properties"]["Caption"])}</button>'
                      for b in buttons) + "</div></main>")

    def read(name):
        with open(f"{source}/{name}", encoding="utf-8") as f:
            return f.read()

    def write(name, text):
        with open(f"{site}/{name}", "w", encoding="utf-8") as f:
            f.write(text)

    style = fill(read("zumbel.css"), {"MIN_WIDTH": str(props["Constraints.MinWidth"]),
                                      "MIN_HEIGHT": str(props["Constraints.MinHeight"])})
    write("zumbel.css", style + "/* The window's buttons where the program places them. */\n" +
          "\n".join(rules) + "\n")

    colours = {"THEME": colour(style, "caption-from"), "FACE": colour(style, "face")}
    manifest = fill(read("manifest.json.in"),
                    {"CAPTION": json.dumps(props["Caption"], ensure_ascii=False)[1:-1], **colours})
    write("manifest.json", manifest)

    write("index.html", fill(read("index.html.in"), {
        "WINDOW": markup, "CAPTION": caption,
        "DESCRIPTION": html.escape(json.loads(manifest)["description"]), **colours}))


if __name__ == "__main__":
    main(sys.argv)
