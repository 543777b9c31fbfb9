#!/usr/bin/python3
"""Checks that every text has one English translation, in its library's file, and that the
Chinese interface is Chinese.

usage: tools/check_translations.py [ROOT]

The texts are the ones tools/update_translations.py gives each library (lupdate over the
library's sources and the forms its classes use). It fails on
- a text without a finished, non-empty translation in its library's <library>_en.ts;
- a text that stands in a .ts file other than its library's (a pending pair not yet folded in, a
  text moved to another library);
- a text that stands in two .ts files of one language, or twice in one file;
- an entry whose text no longer occurs in the sources.
tools/update_translations.py mends all but the first (and lists where two translations meet).

Every text the Chinese interface shows (a tr() text as its Chinese translation gives it, else as
written, and the untranslated texts of the forms) holds no Latin-letter word but model and brand
names, units, formula symbols and file names (the lists below).
"""
import glob
import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import update_translations as ut  # noqa: E402


# Names of instruments, formats, programs and services, kept as written in a Chinese interface.
NAMES = {'MERVO', 'Temp', 'Fluke', 'FLUKE', 'Excel', 'PDF', 'QQ', 'IP'}
# Units of measurement.
UNITS = {'RH', 'K', 'mV', 'V', 'mA', 'Pa', 'kPa', 'MPa', 'mbar'}
# Formula symbols: F-value, z-value, temperatures, fit coefficients, a number placeholder.
SYMBOLS = {'A', 'B', 'C', 'D', 'F', 'FH', 'M', 'T', 'X', 'Z', 'Mx', 'MX', 'xx'}
FILE = re.compile(r'[\w\-]*\*?\.(?:pdf|png|jpg|bmp|ini|db3|xlsx|html|csv|qm|log|txt)\b', re.IGNORECASE)
WORD = re.compile(r'[A-Za-z][A-Za-z0-9]*')
# Form properties a user reads.
SHOWN = {'text', 'title', 'windowTitle', 'placeholderText', 'toolTip', 'suffix', 'prefix'}


def latin_words(text):
    """The Latin-letter words of a shown text that are none of the kept kinds."""
    words = []
    for word in WORD.findall(FILE.sub(' ', text)):
        if any(c.isdigit() for c in word) or word in NAMES or word in UNITS or word in SYMBOLS:
            continue
        words.append(word)
    return words


def chinese_texts(trees, root):
    """(where, text) of everything the Chinese interface shows."""
    zh = {}
    for ts in glob.glob(os.path.join(root, 'resources', 'translations', '*_zh.ts')):
        tree = ET.parse(ts).getroot()
        for context in tree.iter('context'):
            name = context.findtext('name')
            for msg in context.iter('message'):
                tr = msg.find('translation')
                if tr is not None and tr.get('type') not in ('unfinished', 'obsolete', 'vanished') \
                        and (tr.text or '').strip():
                    zh[(name, msg.findtext('source'))] = tr.text
    texts = []
    for tree in trees.values():
        for context in tree.getroot().iter('context'):
            name = context.findtext('name')
            for msg in context.iter('message'):
                source = msg.findtext('source')
                texts.append((name, zh.get((name, source), source)))
    # The forms' texts left untranslated are shown as written; a page's own window title is not
    # (the page sits inside the main window).
    for ui in glob.glob(os.path.join(root, 'resources', 'forms', '*.ui')):
        form = ET.parse(ui).getroot()
        top = form.find('widget')
        top_shown = top is not None and top.get('class') in ('QDialog', 'QMainWindow')
        for element in form.iter():
            for prop in element.findall('property'):
                if prop.get('name') not in SHOWN:
                    continue
                string = prop.find('string')
                if string is None or string.get('notr') != 'true' or not string.text:
                    continue
                if prop.get('name') == 'windowTitle' and not (element is top and top_shown):
                    continue
                texts.append((os.path.basename(ui), string.text))
    return texts


def placement_faults(root, owner):
    """The faults of where the texts stand in the .ts files, and the keys with a finished English
    translation in their library's file."""
    faults = []
    translated = set()
    seen = {}  # (language, key) -> [(file, translation text)]
    folder = ut.translations_folder(root)
    for path in sorted(glob.glob(os.path.join(folder, '*.ts'))):
        name = os.path.basename(path)
        library, language = ut.file_library(path)
        for key, message in ut.read_ts(path):
            text = ut.finished_text(message.find('translation'))
            seen.setdefault((language, key), []).append((name, text))
            if key not in owner:
                faults.append(f'text no longer in the sources: {ut.describe(key)} in {name}')
            elif owner[key] != library:
                faults.append(f'text in the wrong file: {ut.describe(key)} in {name}, its library '
                              f'is {owner[key]} ({owner[key]}_{language}.ts)')
            elif language == 'en' and text is not None:
                translated.add(key)
    for (language, key), places in sorted(seen.items(), key=lambda item: str(item[0])):
        if len(places) > 1:
            faults.append(f'text translated in two places: {ut.describe(key)}: '
                          + '; '.join(f'{text!r} in {name}' for name, text in places))
    return faults, translated


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with tempfile.TemporaryDirectory() as tmp:
        trees, owner, problems = ut.library_messages(root, tmp)
        english_words = []
        for where, text in chinese_texts(trees, root):
            words = latin_words(text or '')
            if words:
                english_words.append((where, text, words))
    faults, translated = placement_faults(root, owner)
    missing = sorted(key for key in owner if key not in translated)
    for problem in problems:
        print(problem)
    for key in missing:
        print(f'missing English translation: {ut.describe(key)} (in {owner[key]}_en.ts)')
    for fault in faults:
        print(fault)
    print(f'{len(owner) - len(missing)} of {len(owner)} texts translated')
    for where, text, words in english_words:
        print(f'Latin-letter words in the Chinese interface: [{where}] {text!r}: {" ".join(words)}')
    if faults:
        print('tools/update_translations.py puts every text in its file and drops the dead ones')
    return 1 if problems or missing or faults or english_words else 0


if __name__ == '__main__':
    sys.exit(main())
