#!/usr/bin/python3
"""Checks that the English translation is complete and the Chinese interface is Chinese.

Every text that the sources pass through tr() (found by lupdate over the whole tree) must stand in
one of resources/translations/*_en.ts with a finished, non-empty translation.

Every text the Chinese interface shows (a tr() text as its Chinese translation gives it, else as
written, and the untranslated texts of the forms) holds no Latin-letter word but model and brand
names, units, formula symbols and file names (the lists below).
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(ts_path, finished_only):
    found = set()
    root = ET.parse(ts_path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name')
        for msg in context.iter('message'):
            source = msg.findtext('source')
            tr = msg.find('translation')
            if finished_only:
                if tr is None or tr.get('type') in ('unfinished', 'obsolete', 'vanished'):
                    continue
                numerus = tr.findall('numerusform')
                text = ''.join(n.text or '' for n in numerus) if numerus else (tr.text or '')
                if not text.strip():
                    continue
            found.add((name, source))
    return found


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


def chinese_texts(all_ts, root):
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
    for context in ET.parse(all_ts).getroot().iter('context'):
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


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folders = [os.path.join(root, d) for d in
               ('app', 'core', 'drivers', 'config', 'runs', 'reports', 'calibration', 'admin', 'platform',
                'resources/forms') if os.path.isdir(os.path.join(root, d))]
    lupdate = '/usr/bin/lupdate' if os.path.exists('/usr/bin/lupdate') else '/usr/lib/qt5/bin/lupdate'
    with tempfile.TemporaryDirectory() as tmp:
        all_ts = os.path.join(tmp, 'all.ts')
        subprocess.run([lupdate, '-silent', '-no-obsolete', '-locations', 'none',
                        '-extensions', 'cpp,h,ui', *folders, '-ts', all_ts], check=True)
        needed = messages(all_ts, False)
        english_words = []
        for where, text in chinese_texts(all_ts, root):
            words = latin_words(text or '')
            if words:
                english_words.append((where, text, words))
    have = set()
    for ts in glob.glob(os.path.join(root, 'resources', 'translations', '*_en.ts')):
        have |= messages(ts, True)
    missing = sorted(needed - have)
    for context, source in missing:
        print(f'missing English translation: [{context}] {source!r}')
    print(f'{len(needed) - len(missing)} of {len(needed)} texts translated')
    for where, text, words in english_words:
        print(f'Latin-letter words in the Chinese interface: [{where}] {text!r}: {" ".join(words)}')
    return 1 if missing or english_words else 0


if __name__ == '__main__':
    sys.exit(main())
