#!/usr/bin/env python3
"""Writes Vesper's desktop entry from the built-in language pack.

The entry's name and comment and the names of its five actions (the power
switches) carry every language of the pack that has the text; a translation
equal to the English text is left out, since it adds nothing. The program's
path is left as the placeholder @VESPER_EXEC@, filled in when the entry is
installed, because only then is the installation's prefix known.

Usage: make_desktop_entry.py MAIN_PACK_XML OUTPUT
"""

import os
import sys
import xml.etree.ElementTree as ET

# The desktop's locale name of each language of the pack, by its English name.
LOCALES = {
    "English": None,
    "Belarusian": "be",
    "Czech": "cs",
    "Serbian_Cyrillic": "sr",
    "German": "de",
    "Greek": "el",
    "French": "fr",
    "Italian": "it",
    "Hungarian": "hu",
    "Portuguese_Brazilian": "pt_BR",
    "Russian": "ru",
    "Turkish": "tr",
    "Chinese_Simplified": "zh_CN",
    "Japanese": "ja",
    "Korean": "ko",
    "Arabic": "ar",
    "Indonesian": "id",
    "Bulgarian": "bg",
    "Chinese_Traditional": "zh_TW",
    "Danish": "da",
    "Estonian": "et",
    "Spanish": "es",
    "Croatian": "hr",
    "Dutch": "nl",
    "Persian": "fa",
    "Polish": "pl",
    "Romanian": "ro",
    "Serbian_Latin": "sr@latin",
    "Slovak": "sk",
    "Finnish": "fi",
    "Swedish": "sv",
    "Ukrainian": "uk",
    "Venetian": "vec",
    "Vietnamese": "vi",
}

TITLE = 500000
SUMMARY = 500001
# The additional actions: their identifier, the text number of their name and the switch they run.
ACTIONS = [
    ("StandBy", 1001000, "-suspend"),
    ("Hibernate", 1002000, "-hibernate"),
    ("LogOff", 1003000, "-logoff"),
    ("Reboot", 1004000, "-reboot"),
    ("Shutdown", 1005000, "-shutdown"),
]


def escape(text):
    """A text as a desktop entry's string value: one line, backslashes doubled."""
    return " ".join(text.split()).replace("\\", "\\\\")


def load(path):
    root = ET.parse(path).getroot()
    languages = []
    for entry in root.find("languages"):
        name = entry.get("engName")
        if name not in LOCALES:
            sys.exit(f"{path}: language {name} has no desktop locale name; add it to {__file__}")
        languages.append((entry.get("tagName"), LOCALES[name]))
    texts = {}
    for entry in root.find("entries"):
        texts[int(entry.get("id"))] = {child.tag: (child.text or "") for child in entry}
    return languages, texts


def localized(key, number, languages, texts):
    """The key in English and in every language that translates the text."""
    by_tag = texts.get(number)
    if not by_tag or not by_tag.get("eng", "").strip():
        sys.exit(f"text {number} has no English version")
    english = escape(by_tag["eng"])
    lines = [f"{key}={english}"]
    for tag, locale in languages:
        text = escape(by_tag.get(tag, ""))
        if locale and text and text != english:
            lines.append(f"{key}[{locale}]={text}")
    return lines


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    languages, texts = load(sys.argv[1])
    out = ["[Desktop Entry]", "Type=Application"]
    out += localized("Name", TITLE, languages, texts)
    out += localized("Comment", SUMMARY, languages, texts)
    out += [
        "Icon=vesper",
        "Exec=@VESPER_EXEC@",
        "Terminal=false",
        "Categories=System;",
        "Actions=" + "".join(f"{name};" for name, _, _ in ACTIONS),
    ]
    for name, number, switch in ACTIONS:
        out += ["", f"[Desktop Action {name}]"]
        out += localized("Name", number, languages, texts)
        out.append(f"Exec=@VESPER_EXEC@ {switch}")
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[2])), exist_ok=True)
    with open(sys.argv[2], "w", encoding="utf-8") as target:
        target.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
