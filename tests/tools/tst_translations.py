#!/usr/bin/python3
"""The translation check's refusals and the folding of other .ts pairs into the library files,
on a small tree: two libraries (core with two texts, runs with one) and their two English files."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(os.path.dirname(os.path.dirname(HERE)), 'tools')
FIXTURE = os.path.join(HERE, 'translations')


def message(context, source, translation, kind=''):
    kind = f' type="{kind}"' if kind else ''
    return (f'<context>\n    <name>{context}</name>\n    <message>\n        <source>{source}</source>\n'
            f'        <translation{kind}>{translation}</translation>\n    </message>\n</context>\n')


def ts(language, *messages):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
            f'<TS version="2.1" language="{language}" sourcelanguage="zh_CN">\n'
            + ''.join(messages) + '</TS>\n')


class Tree:
    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, 'root')
        shutil.copytree(FIXTURE, self.root)

    def path(self, name):
        return os.path.join(self.root, name)

    def ts_path(self, name):
        return self.path(os.path.join('resources', 'translations', name))

    def read(self, name):
        with open(self.path(name), encoding='utf-8') as f:
            return f.read()

    def write(self, name, text):
        with open(self.path(name), 'w', encoding='utf-8') as f:
            f.write(text)

    def replace(self, name, old, new):
        text = self.read(name)
        assert old in text, (name, old)
        self.write(name, text.replace(old, new))

    def translations(self):
        folder = self.ts_path('')
        files = {}
        for name in sorted(os.listdir(folder)):
            if not os.path.isfile(os.path.join(folder, name)):
                continue
            with open(os.path.join(folder, name), encoding='utf-8') as f:
                files[name] = f.read()
        return files

    def run(self, script):
        done = subprocess.run([sys.executable, os.path.join(TOOLS, script), self.root],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


CORE_EN = 'resources/translations/core_en.ts'
RUNS_EN = 'resources/translations/runs_en.ts'
PRESSURE = '    <message>\n        <source>压力</source>\n        <translation>Pressure</translation>\n    </message>\n'


class TreeTest(unittest.TestCase):
    def fresh_tree(self):
        tree = Tree()
        self.addCleanup(tree.tmp.cleanup)
        return tree


def stored_word(tree, words_english, run_english, label_english=None):
    """The type word 数据验证 stored by core (directly) and by runs (through a variable), each
    with its English; with label_english, runs also shows it as a label of another context."""
    tree.write('core/Words.cpp', tree.read('core/Words.cpp') + (
        'void opened(const QString &user)\n{\n    Tool::saveAuditLog(user,\n'
        '        QCoreApplication::translate("Words", "数据验证"), QString());\n}\n'))
    run = ('void stopped(const QString &user)\n{\n    QString kind;\n'
           '    kind = QCoreApplication::translate("Run", "数据验证");\n'
           '    Tool::saveAuditLog(user, kind, QString());\n}\n')
    if label_english:
        run += 'QString label() { return QCoreApplication::translate("RunPage", "数据验证"); }\n'
    tree.write('runs/Run.cpp', tree.read('runs/Run.cpp') + run)
    tree.replace(CORE_EN, '</TS>', message('Words', '数据验证', words_english) + '</TS>')
    tree.replace(RUNS_EN, '</TS>', message('Run', '数据验证', run_english)
                 + (message('RunPage', '数据验证', label_english) if label_english else '') + '</TS>')


class CheckRefusals(TreeTest):
    # (name, how the tree is changed, the lines the check must print)
    CASES = [
        ('as kept', lambda t: None, []),
        ('translation missing', lambda t: t.replace(CORE_EN, PRESSURE, ''),
         ["missing English translation: [Words] '压力' (in core_en.ts)"]),
        ('translation unfinished', lambda t: t.replace(
            CORE_EN, '<translation>Pressure', '<translation type="unfinished">Pressure'),
         ["missing English translation: [Words] '压力'"]),
        ('translation empty', lambda t: t.replace(CORE_EN, '>Pressure<', '> <'),
         ["missing English translation: [Words] '压力'"]),
        ('a second translation in another library file', lambda t: t.replace(
            RUNS_EN, '</TS>', message('Words', '温度', 'Heat') + '</TS>'),
         ["text translated in two places: [Words] '温度': 'Temperature' in core_en.ts; 'Heat' in runs_en.ts",
          "text in the wrong file: [Words] '温度' in runs_en.ts, its library is core"]),
        ('the same text twice in one file', lambda t: t.replace(
            CORE_EN, '</TS>', message('Words', '温度', 'Heat') + '</TS>'),
         ["text translated in two places: [Words] '温度': 'Temperature' in core_en.ts; 'Heat' in core_en.ts"]),
        ('a text gone from the sources', lambda t: t.replace(
            'core/Words.cpp', 'translate("Words", "压力")', 'QString()'),
         ["text no longer in the sources: [Words] '压力' in core_en.ts"]),
        ('a text in another library\'s file', lambda t: (
            t.write(RUNS_EN, ts('en_US')),
            t.replace(CORE_EN, '</TS>', message('Run', '开始', 'Start') + '</TS>')),
         ["text in the wrong file: [Run] '开始' in core_en.ts, its library is runs (runs_en.ts)",
          "missing English translation: [Run] '开始' (in runs_en.ts)"]),
        ('a pending pair not folded in', lambda t: t.write(
            'resources/translations/pending_x_en.ts', ts('en_US', message('Run', '开始', 'Start'))),
         ["text in the wrong file: [Run] '开始' in pending_x_en.ts, its library is runs",
          "text translated in two places: [Run] '开始': 'Start' in pending_x_en.ts; 'Start' in runs_en.ts"]),
        ('one stored word, two English words',
         lambda t: stored_word(t, 'Data validation', 'Validation'),
         ["stored word with two English words: '数据验证': 'Data validation' in Words; "
          "'Validation' in Run"]),
        ('one stored word, one English word; a label of it other', lambda t: stored_word(
            t, 'Data validation', 'Data validation', label_english='Validation'), []),
        ('a full-width joiner in English', lambda t: t.replace(
            RUNS_EN, '<translation>Start', '<translation>Start、'),
         ["full-width punctuation in English: [Run] '开始': 'Start、'"]),
        ('a full-width semicolon in English', lambda t: t.replace(
            CORE_EN, '>Pressure<', '>Pressure；<'),
         ["full-width punctuation in English: [Words] '压力': 'Pressure；'"]),
        ('a Chinese file of a text gone', lambda t: t.write(
            'resources/translations/core_zh.ts', ts('zh_CN', message('Words', '湿度', '', 'unfinished'))),
         ["text no longer in the sources: [Words] '湿度' in core_zh.ts"]),
    ]

    def test_refusals(self):
        for name, change, expected in self.CASES:
            with self.subTest(name):
                tree = self.fresh_tree()
                change(tree)
                code, out = tree.run('check_translations.py')
                for line in expected:
                    self.assertIn(line, out)
                self.assertEqual(code, 1 if expected else 0, out)


class UpdateRefusals(TreeTest):
    """What stops the script before it writes or deletes anything."""
    # (name, how the tree is changed, exit code, the lines it must print)
    CASES = [
        ('no translations folder',
         lambda t: shutil.rmtree(t.ts_path('')), 2, ['resources/translations: no such folder']),
        ('a file that is no XML', lambda t: t.write(CORE_EN, '<TS version="2.1" language="en_US">'),
         1, ['resources/translations/core_en.ts cannot be read']),
        ('a file that cannot be opened', lambda t: os.mkdir(t.ts_path('old_en.ts')),
         1, ['resources/translations/old_en.ts cannot be read']),
        ('a file of no known language', lambda t: t.write(
            'resources/translations/old.ts', ts('de_DE', message('Words', '湿度', 'Feuchte'))),
         1, ['resources/translations/old.ts: neither _zh.ts nor _en.ts']),
        ('a file that tells no language', lambda t: t.write(
            'resources/translations/old.ts', ts('', message('Words', '湿度', 'Humidity'))),
         1, ['resources/translations/old.ts: neither _zh.ts nor _en.ts']),
        ('two translations in the library\'s own file', lambda t: t.replace(
            CORE_EN, '</TS>', message('Words', '温度', 'Heat') + '</TS>'),
         1, ["conflict: [Words] '温度' 'Temperature' and 'Heat' in core_en.ts"]),
        ('two translations in another file', lambda t: t.write(
            'resources/translations/pending_x_en.ts',
            ts('en_US', message('Run', '开始', 'Begin'), message('Run', '开始', 'Start'))),
         1, ["conflict: [Run] '开始' 'Begin' and 'Start' in pending_x_en.ts"]),
    ]

    def test_refusals(self):
        for name, change, code, expected in self.CASES:
            with self.subTest(name):
                tree = self.fresh_tree()
                change(tree)
                folder = tree.ts_path('')
                before = tree.translations() if os.path.isdir(folder) else None
                stamps = {entry: os.stat(os.path.join(folder, entry)).st_mtime_ns
                          for entry in os.listdir(folder)} if before is not None else None
                got, out = tree.run('update_translations.py')
                for line in expected:
                    self.assertIn(line, out)
                self.assertEqual(got, code, out)
                self.assertNotRegex(out, r'(?m)^(written|folded in and deleted) ')
                if before is not None:
                    self.assertEqual(tree.translations(), before)
                    self.assertEqual({entry: os.stat(os.path.join(folder, entry)).st_mtime_ns
                                      for entry in os.listdir(folder)}, stamps)

    def test_same_translation_twice_in_one_file_is_no_conflict(self):
        tree = self.fresh_tree()
        tree.replace(CORE_EN, '</TS>', message('Words', '温度', 'Temperature') + '</TS>')
        code, out = tree.run('update_translations.py')
        self.assertEqual(code, 0, out)
        self.assertEqual(tree.translations()['core_en.ts'].count('<source>温度</source>'), 1)


class Folding(TreeTest):
    def setUp(self):
        self.tree = self.fresh_tree()
        # A branch added a text with its translations in a pending pair.
        self.tree.write('core/Words.cpp', self.tree.read('core/Words.cpp')
                        + 'QString third() { return QCoreApplication::translate("Words", "湿度"); }\n')
        self.pending('b', 'Humidity')

    def pending(self, branch, english):
        self.tree.write(f'resources/translations/pending_{branch}_en.ts',
                        ts('en_US', message('Words', '湿度', english)))
        self.tree.write(f'resources/translations/pending_{branch}_zh.ts',
                        ts('zh_CN', message('Words', '湿度', '', 'unfinished')))

    def test_pending_pair_folded_in_once(self):
        code, out = self.tree.run('update_translations.py')
        self.assertEqual(code, 0, out)
        files = self.tree.translations()
        self.assertEqual(sorted(files), ['core_en.ts', 'core_zh.ts', 'runs_en.ts', 'runs_zh.ts'])
        self.assertIn('<source>湿度</source>\n        <translation>Humidity</translation>',
                      files['core_en.ts'])
        self.assertIn('<translation>Temperature</translation>', files['core_en.ts'])
        self.assertIn('<translation>Start</translation>', files['runs_en.ts'])
        code, out = self.tree.run('check_translations.py')
        self.assertEqual(code, 0, out)
        # Run again: nothing to do, nothing touched.
        code, out = self.tree.run('update_translations.py')
        self.assertEqual((code, out), (0, ''))
        self.assertEqual(self.tree.translations(), files)

    def test_two_translations_stop_it(self):
        self.pending('c', 'Moisture')
        before = self.tree.translations()
        code, out = self.tree.run('update_translations.py')
        self.assertEqual(code, 1, out)
        self.assertIn("conflict: [Words] '湿度' 'Humidity' in pending_b_en.ts; "
                      "'Moisture' in pending_c_en.ts", out)
        self.assertEqual(self.tree.translations(), before)

    def test_library_file_wins(self):
        # Its own translation stays though a pending file and another library's file disagree.
        self.tree.replace(CORE_EN, PRESSURE, PRESSURE.replace('压力', '湿度').replace('Pressure', 'Moisture'))
        self.tree.replace(RUNS_EN, '</TS>', message('Words', '温度', 'Heat') + '</TS>')
        code, out = self.tree.run('update_translations.py')
        self.assertEqual(code, 0, out)
        self.assertIn("note: [Words] '湿度': kept 'Moisture' of core, not 'Humidity' of pending_b_en.ts", out)
        files = self.tree.translations()
        self.assertIn('<translation>Moisture</translation>', files['core_en.ts'])
        self.assertIn('<translation>Temperature</translation>', files['core_en.ts'])
        self.assertNotIn('Heat', files['runs_en.ts'])
        # 压力 lost its translation with the edit above: written unfinished, still to be done.
        self.assertIn('<source>压力</source>\n        <translation type="unfinished"></translation>',
                      files['core_en.ts'])
        self.assertNotIn('pending_b_en.ts', files)

    def test_moved_and_dead_texts(self):
        # A text moved to another library takes its translation along; a text gone is dropped.
        self.tree.replace('core/Words.cpp', 'translate("Words", "压力")', 'QString()')
        self.tree.write('runs/Run.cpp', self.tree.read('runs/Run.cpp')
                        + 'QString p() { return QCoreApplication::translate("Words", "温度"); }\n')
        self.tree.replace('core/Words.cpp', 'translate("Words", "温度")', 'QString()')
        code, out = self.tree.run('update_translations.py')
        self.assertEqual(code, 0, out)
        self.assertIn("[Words] '压力' is in no source: dropped from core_en.ts", out)
        files = self.tree.translations()
        self.assertIn('<source>温度</source>\n        <translation>Temperature</translation>',
                      files['runs_en.ts'])
        self.assertNotIn('温度', files['core_en.ts'])
        self.assertNotIn('压力', files['core_en.ts'])
        code, out = self.tree.run('check_translations.py')
        self.assertEqual(code, 0, out)


if __name__ == '__main__':
    unittest.main()
