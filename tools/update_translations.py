#!/usr/bin/python3
"""Keeps one pair of translation sources per library and folds every other .ts pair into them.

usage: tools/update_translations.py [ROOT]

ROOT is the top of the checkout (default: the one holding this script). For every library folder
(core, drivers, platform, config, runs, reports, calibration, admin, app, sim, tools) lupdate
collects the texts its sources pass through tr(), together with the texts of the forms in
resources/forms that the library's classes use (a form belongs to the library whose sources
include its ui_<Form>.h). Each library with texts gets exactly those texts in
resources/translations/<library>_zh.ts and <library>_en.ts; an entry whose text no longer occurs
in the sources is dropped. A text a form or a source of two libraries holds goes to the first of
them in the order above.

Where a text's translation comes from, for each language on its own:
  1. the library's own file, when it holds a finished translation (that one always stays);
  2. otherwise every other .ts file of the folder of that language: another library's file, or a
     file of any other name (pending_<branch>_en.ts, an old pair, ...).
If the files of 2 give one text two different finished translations, or any one file (the
library's own too) gives it two, that is a conflict: the conflicts are listed, nothing is written
or deleted, and the script exits with 1. Settle each by making the files agree (or by putting the
chosen translation into the library's own file) and run it again. A different translation that loses to the library's own is listed as a note: to change
a word that is already translated, change it in the library's file.
A text nobody translated is written unfinished (tools/check_translations.py fails until it has
its English).

Once every library file is written, the files of other names are deleted: their texts now live in
the library files. Entries whose text is in no source are listed as dropped. Running the script
again changes nothing. A form no library uses, or two libraries use, stops it before anything is
written, as do a missing translations folder, a .ts file that cannot be read and a .ts file whose
language is not told by its name or its own language="...".

After merging branches that brought pending_<branch>_zh.ts / _en.ts files, run it once:
    tools/update_translations.py && git add -A resources/translations
"""
import collections
import copy
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# In this order: a text found in two libraries goes to the first.
LIBRARIES = ('core', 'drivers', 'platform', 'config', 'runs', 'reports', 'calibration', 'admin',
             'app', 'sim', 'tools')
LANGUAGES = {'zh': 'zh_CN', 'en': 'en_US'}
UNDONE = ('unfinished', 'obsolete', 'vanished')


def tool(name):
    for path in ('/usr/bin/' + name, '/usr/lib/qt5/bin/' + name):
        if os.path.exists(path):
            return path
    return shutil.which(name) or name


def translations_folder(root):
    return os.path.join(root, 'resources', 'translations')


def key_of(context_name, message):
    return (context_name, message.findtext('source'), message.findtext('comment'))


def describe(key):
    context, source, comment = key
    return f'[{context}] {source!r}' + (f' ({comment})' if comment else '')


def finished_text(translation):
    """The finished text of a <translation>, or None when it is missing, unfinished or empty."""
    if translation is None or translation.get('type') in UNDONE:
        return None
    forms = translation.findall('numerusform')
    if forms:
        texts = tuple(form.text or '' for form in forms)
        return texts if any(t.strip() for t in texts) else None
    return translation.text if (translation.text or '').strip() else None


def read_ts(path):
    """[(key, message element)] of a .ts file, in file order."""
    entries = []
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            entries.append((key_of(name, message), message))
    return entries


def file_library(path):
    """(library, language) of a library file; (None, language) of any other .ts file."""
    name = os.path.basename(path)
    match = re.fullmatch(r'(.+)_(zh|en)\.ts', name)
    if match:
        library = match.group(1) if match.group(1) in LIBRARIES else None
        return library, match.group(2)
    language = ET.parse(path).getroot().get('language', '')
    for short, long in LANGUAGES.items():
        if language.startswith(short) or language == long:
            return None, short
    return None, None


def form_libraries(root):
    """{library: [form paths]}: each form in resources/forms goes with the library including it."""
    owners = collections.defaultdict(list)
    problems = []
    for form in sorted(glob.glob(os.path.join(root, 'resources', 'forms', '*.ui'))):
        header = '"ui_%s.h"' % os.path.splitext(os.path.basename(form))[0]
        users = [lib for lib in LIBRARIES if os.path.isdir(os.path.join(root, lib))
                 and subprocess.run(['grep', '-rlqF', '--include=*.cpp', '--include=*.h', header,
                                     os.path.join(root, lib)]).returncode == 0]
        if len(users) != 1:
            problems.append(f'form {os.path.basename(form)} is used by '
                            + (' and '.join(users) if users else 'no library'))
            continue
        owners[users[0]].append(form)
    return owners, problems


def library_messages(root, scratch, locations='none'):
    """{library: lupdate's fresh .ts tree of its texts}, and the problems found meanwhile.
    A key found in two libraries stays in the first one's tree only. With locations='absolute'
    each message names where its text stands (file names relative to `scratch`)."""
    forms, problems = form_libraries(root)
    trees = {}
    seen = {}
    for lib in LIBRARIES:
        folder = os.path.join(root, lib)
        if not os.path.isdir(folder):
            continue
        out = os.path.join(scratch, lib + '.ts')
        subprocess.run([tool('lupdate'), '-silent', '-no-obsolete', '-locations', locations,
                        '-extensions', 'cpp,h,ui', '-source-language', 'zh_CN', folder,
                        *forms.get(lib, []), '-ts', out], check=True)
        tree = ET.parse(out)
        empty = []
        for context in tree.getroot().findall('context'):
            name = context.findtext('name')
            for message in context.findall('message'):
                key = key_of(name, message)
                if key in seen:
                    context.remove(message)
                else:
                    seen[key] = lib
            if not context.findall('message'):
                empty.append(context)
        for context in empty:
            tree.getroot().remove(context)
        if tree.getroot().find('context') is not None:
            trees[lib] = tree
    return trees, seen, problems


def gather(folder, language):
    """{key: [(file name, translation element, is the key's library file)]} of one language,
    finished translations and unfinished drafts alike; and the other files of that language."""
    found = collections.defaultdict(list)
    others = []
    for path in sorted(glob.glob(os.path.join(folder, '*.ts'))):
        library, lang = file_library(path)
        if lang != language:
            continue
        if library is None:
            others.append(path)
        for key, message in read_ts(path):
            found[key].append((os.path.basename(path), library, message.find('translation')))
    return found, others


def conflicts_within_files(key, candidates):
    """One line for each file that gives the key two different finished translations."""
    texts = collections.OrderedDict()
    for name, lib, tr in candidates:
        text = finished_text(tr)
        if text is not None and text not in texts.setdefault(name, []):
            texts[name].append(text)
    return [f'{describe(key)} ' + ' and '.join(repr(text) for text in found) + f' in {name}'
            for name, found in texts.items() if len(found) > 1]


def choose(key, library, found, conflicts, notes):
    """The translation element the key gets in its library's file, or None."""
    candidates = found.get(key, [])
    # Neither of two translations in one file can be taken for the one meant, whichever file.
    within = conflicts_within_files(key, candidates)
    if within:
        conflicts.extend(within)
        return None
    own = [tr for name, lib, tr in candidates if lib == library]
    own_done = [tr for tr in own if finished_text(tr) is not None]
    rest = [(name, tr) for name, lib, tr in candidates if lib != library
            and finished_text(tr) is not None]
    if own_done:
        chosen = own_done[0]
        for name, tr in rest:
            if finished_text(tr) != finished_text(chosen):
                notes.append(f'{describe(key)}: kept {finished_text(chosen)!r} of '
                             f'{library}, not {finished_text(tr)!r} of {name}')
        return chosen
    texts = collections.OrderedDict()
    for name, tr in rest:
        texts.setdefault(finished_text(tr), []).append(name)
    if len(texts) > 1:
        conflicts.append(describe(key) + ' ' + '; '.join(
            f'{text!r} in {", ".join(names)}' for text, names in texts.items()))
        return None
    if rest:
        return rest[0][1]
    # A draft of the library's own file is kept, still unfinished.
    return own[0] if own else None


def build(tree, library, found, conflicts, notes):
    for context in tree.getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            chosen = choose(key_of(name, message), library, found, conflicts, notes)
            old = message.find('translation')
            index = list(message).index(old)
            message.remove(old)
            if chosen is None:
                chosen = ET.Element('translation', {'type': 'unfinished'})
            message.insert(index, copy.deepcopy(chosen))


def write(tree, language, path, scratch):
    """Writes the tree in lupdate's own layout; True when the file changed."""
    tree.getroot().set('language', LANGUAGES[language])
    tree.getroot().set('sourcelanguage', 'zh_CN')
    raw = os.path.join(scratch, 'raw.ts')
    tidy = os.path.join(scratch, 'tidy.ts')
    tree.write(raw, encoding='utf-8', xml_declaration=True)
    subprocess.run([tool('lconvert'), '-i', raw, '-o', tidy], check=True)
    with open(tidy, 'rb') as f:
        new = f.read()
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == new:
                return False
    with open(path, 'wb') as f:
        f.write(new)
    return True


def main(argv):
    if len(argv) > 1 and argv[1] in ('-h', '--help'):
        print(__doc__)
        return 0
    root = os.path.abspath(argv[1]) if len(argv) > 1 else \
        os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = translations_folder(root)
    if not os.path.isdir(folder):
        print(f'{folder}: no such folder\n\n{__doc__}')
        return 2
    for path in sorted(glob.glob(os.path.join(folder, '*.ts'))):
        try:
            ET.parse(path)
        except (ET.ParseError, OSError) as error:
            print(f'{os.path.relpath(path, root)} cannot be read: {error}')
            return 1
    with tempfile.TemporaryDirectory() as scratch:
        trees, owner, problems = library_messages(root, scratch)
        for path in sorted(glob.glob(os.path.join(folder, '*.ts'))):
            if file_library(path)[1] is None:
                problems.append(f'{os.path.relpath(path, root)}: neither _zh.ts nor _en.ts, nor a '
                                'language="zh_CN" or "en_US" of its own')
        for problem in problems:
            print(problem)
        if problems:
            return 1
        conflicts, notes, results = [], [], []
        others = set()
        for language in LANGUAGES:
            found, other_files = gather(folder, language)
            others.update(other_files)
            for library, tree in trees.items():
                tree = copy.deepcopy(tree)
                build(tree, library, found, conflicts, notes)
                results.append((tree, language, library))
            for key in sorted(k for k in found if k not in owner):
                names = sorted({name for name, lib, tr in found[key]})
                notes.append(f'{describe(key)} is in no source: dropped from {", ".join(names)}')
        for note in notes:
            print('note:', note)
        if conflicts:
            print(f'{len(conflicts)} texts have two different translations; nothing was written:')
            for conflict in conflicts:
                print('conflict:', conflict)
            return 1
        for tree, language, library in results:
            path = os.path.join(folder, f'{library}_{language}.ts')
            if write(tree, language, path, scratch):
                print('written', os.path.relpath(path, root))
    # A library that no longer has texts keeps no files.
    for library in LIBRARIES:
        if library not in trees:
            for language in LANGUAGES:
                path = os.path.join(folder, f'{library}_{language}.ts')
                if os.path.exists(path):
                    others.add(path)
    for path in sorted(others):
        os.remove(path)
        print('folded in and deleted', os.path.relpath(path, root))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
