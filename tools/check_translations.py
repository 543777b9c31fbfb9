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

A word stored as an audit row's type (the second argument of Tool::saveAuditLog, also through a
variable set to a translated text in the same file, and the run rows' auditType()) is stored in the
interface's language: every place that stores it must give it one English word, or the audit
page's type filter misses rows. No English translation holds full-width punctuation (a list's
joiner "、" or "；" translated as itself, say).

Every text the Chinese interface shows (a tr() text as its Chinese translation gives it, else as
written, and the untranslated texts of the forms) holds no Latin-letter word but model and brand
names, units, formula symbols and file names (the lists below).
"""
import collections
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


FULL_WIDTH = re.compile('[\u3000-\u303f\uff00-\uffef]')


def audit_call_argument(segment, literal):
    """Which argument of a call `segment` (the text after its opening bracket) the literal starts
    in, counting from 0; None when the call closes before it."""
    index = segment.find(literal)
    if index < 0:
        return None
    depth = commas = 0
    quoted = False
    for c in segment[:index]:
        if c == '"':
            quoted = not quoted
        elif quoted:
            continue
        elif c == '(':
            depth += 1
        elif c == ')':
            depth -= 1
            if depth < 0:
                return None
        elif c == ',' and depth == 0:
            commas += 1
    return commas


def stores_audit_type(lines, line, source, type_variables):
    """Whether the text `source` at 1-based `line` of a file is stored as an audit row's type."""
    here = lines[line - 1] if 0 < line <= len(lines) else ''
    literal = '"' + source + '"'
    if literal not in here:
        return False
    before = '\n'.join(lines[max(0, line - 4):line])
    call = before.rfind('saveAuditLog(')
    if call >= 0 and audit_call_argument(before[call + len('saveAuditLog('):], literal) == 1:
        return True
    assigned = re.match(r'\s*(?:\w+::)?(\w+)\s*=\s*(?:tr|QCoreApplication::translate)\(', here)
    if assigned and assigned.group(1) in type_variables:
        return True
    return 'auditType()' in '\n'.join(lines[max(0, line - 3):line - 1])


def stored_word_faults(trees, scratch, root):
    """A stored audit type with two English words among the places that store it; an English
    translation holding full-width punctuation."""
    english = {}
    for path in glob.glob(os.path.join(ut.translations_folder(root), '*_en.ts')):
        for key, message in ut.read_ts(path):
            english.setdefault(key, ut.finished_text(message.find('translation')))
    files = {}
    stored = collections.defaultdict(dict)  # source -> {English: [context]}
    for tree in trees.values():
        for context in tree.getroot().iter('context'):
            name = context.findtext('name')
            for message in context.iter('message'):
                source = message.findtext('source')
                for location in message.findall('location'):
                    path = os.path.normpath(os.path.join(scratch, location.get('filename')))
                    if path not in files:
                        with open(path, encoding='utf-8', errors='replace') as f:
                            text = f.read()
                        variables = set(re.findall(
                            r'saveAuditLog\([^,;]*,\s*(?:\w+::)?(\w+)\s*,', text))
                        files[path] = (text.split('\n'), variables)
                    lines, variables = files[path]
                    if stores_audit_type(lines, int(location.get('line', 0)), source, variables):
                        word = english.get(ut.key_of(name, message))
                        if word is not None:
                            stored[source].setdefault(word, []).append(name)
                        break
    faults = []
    for source, words in sorted(stored.items()):
        if len(words) > 1:
            faults.append(f'stored word with two English words: {source!r}: ' + '; '.join(
                f'{word!r} in {", ".join(sorted(set(contexts)))}'
                for word, contexts in sorted(words.items())))
    for key, word in sorted(english.items(), key=str):
        for text in (word if isinstance(word, tuple) else (word,)):
            if text and FULL_WIDTH.search(text):
                faults.append(f'full-width punctuation in English: {ut.describe(key)}: {text!r}')
    return faults, sorted(stored)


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
        trees, owner, problems = ut.library_messages(root, tmp, locations='absolute')
        word_faults, _ = stored_word_faults(trees, tmp, root)
        english_words = []
        for where, text in chinese_texts(trees, root):
            words = latin_words(text or '')
            if words:
                english_words.append((where, text, words))
    faults, translated = placement_faults(root, owner)
    misplaced = bool(faults)
    faults += word_faults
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
    if misplaced:
        print('tools/update_translations.py puts every text in its file and drops the dead ones')
    return 1 if problems or missing or faults or english_words else 0


if __name__ == '__main__':
    sys.exit(main())
