#!/usr/bin/python3
"""Checks that the English translation is complete.

Every text that the sources pass through tr() (found by lupdate over the whole tree) must stand in
one of resources/translations/*_en.ts with a finished, non-empty translation.
"""
import glob
import os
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
    have = set()
    for ts in glob.glob(os.path.join(root, 'resources', 'translations', '*_en.ts')):
        have |= messages(ts, True)
    missing = sorted(needed - have)
    for context, source in missing:
        print(f'missing English translation: [{context}] {source!r}')
    print(f'{len(needed) - len(missing)} of {len(needed)} texts translated')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
