#!/usr/bin/env python3
"""The layer check passes a sound tree and fails on an upward include or a cycle."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


SOUND = {
    "core/a.h": "#pragma once\n",
    "analysis/b.h": '#include "core/a.h"\n',
    "chart/c.cpp": '#include "analysis/b.h"\n#include "core/a.h"\n#include <wx/dc.h>\n',
    "ui/d.cpp": '#include "chart/c.h"\n',
    "app/e.cpp": '#include "dialogs/f.h"\n#include "frame/g.h"\n',
    "plugins/vrkdb/p.cpp": '#include "core/a.h"\n',
    "tests/t.cpp": '#include "app/e.h"\n',  # tests may include anything
}


class LayerCheckTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("sound tree", {}, 0, None),
            ("core includes analysis", {"core/x.cpp": '#include "analysis/b.h"\n'}, 1,
             "core/x.cpp:1: includes analysis/b.h from a higher layer"),
            ("analysis includes a window", {"analysis/x.h": '\n  #  include "frame/top.h"\n'}, 1,
             "analysis/x.h:2: includes frame/top.h"),
            ("chart includes the application", {"chart/x.cpp": '#include "app/rv_application.h"\n'}, 1,
             "chart/x.cpp:1"),
            ("a dialog includes a frame", {"dialogs/x.cpp": '#include "frame/top.h"\n'}, 1,
             "dialogs/x.cpp:1: includes frame/top.h from a higher layer"),
            ("a frame includes its dialog", {"frame/x.cpp": '#include "dialogs/d.h"\n'}, 0, None),
            ("plug-in includes the user interface", {"plugins/q/x.cpp": '#include "ui/art.h"\n'}, 1,
             "plugins/q/x.cpp:1"),
            ("plug-in includes another plug-in", {"plugins/q/x.cpp": '#include "plugins/vrkdb/p.h"\n'}, 1,
             "plugins/q/x.cpp:1"),
            ("XML loaded by the toolkit's loader",
             {"dialogs/x.cpp": 'wxXmlDocument doc;\nif (!doc.Load(path, "UTF-8"))\n'}, 1,
             "dialogs/x.cpp:2: loads XML without core/rv_xml_load"),
            ("XML loaded through a pointer",
             {"chart/x.cpp": "void f(wxXmlDocument* d) {\n  d->Load(in);\n}\n"}, 1, "chart/x.cpp:2: loads XML"),
            ("XML document made from a stream", {"core/x.cpp": "wxXmlDocument doc(in);\n"}, 1, "core/x.cpp:1: loads XML"),
            ("XML document made in place", {"plugins/q/x.cpp": "auto d = wxXmlDocument(path);\n"}, 1,
             "plugins/q/x.cpp:1: loads XML"),
            ("XML through the loader, empty documents and comments",
             {"analysis/x.cpp": "wxXmlDocument doc;\nwxXmlDocument& ref = doc;\n"
                                "RvXml::loadFile(path, doc);  // not wxXmlDocument::Load\n",
              "core/rv_xml_load.cpp": "wxXmlDocument doc(in);\n"}, 0, None),
            ("cycle within one rank",
             {"platform/x.cpp": '#include "analysis/talib/y.h"\n',
              "analysis/talib/y.cpp": '#include "platform/x.h"\n'}, 1, "cycle"),
        ]
        for name, extra, code, expected in cases:
            with self.subTest(name):
                rc, out = run_check({**SOUND, **extra})
                self.assertEqual(rc, code, out)
                if expected:
                    self.assertIn(expected, out)

    def test_the_project_itself(self):
        done = subprocess.run([sys.executable, str(CHECK)], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
