#!/usr/bin/env python3
"""The tree's own checks fail on a planted case: each test writes a small tree of its own and
runs the check on it, as the test command runs it on the real one."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def run_check(script, files):
    """Writes FILES (path: text) into a new tree, runs the check there; (status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, os.path.join(TOOLS, script), root],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


class Layers(unittest.TestCase):
    BELOW = {"core/Db.h": "", "editor/Model.h": "", "editor/view/View.h": ""}

    def check(self, path, include):
        return run_check("check-layers.py", {**self.BELOW, path: f"{include}\nint x;\n"})

    def test_an_include_up_a_layer_fails_however_it_is_written(self):
        for include in ['#include "core/Db.h"', '#include "../core/Db.h"', '#include <core/Db.h>',
                        '#  include   "../../core/Db.h"']:
            path = "editor/view/Paint.cpp" if "../.." in include else "editor/Paint.cpp"
            with self.subTest(include=include):
                status, out = self.check(path, include)
                self.assertEqual(status, 1, out)
                self.assertIn("may not include", out)

    def test_includes_the_layers_allow_pass(self):
        for path, include in [("editor/view/Paint.cpp", '#include "../Model.h"'),
                              ("editor/view/Paint.cpp", '#include <editor/Model.h>'),
                              ("editor/view/Paint.cpp", '#include "View.h"'),
                              ("editor/Paint.cpp", '#include <string>'),
                              ("editor/Paint.cpp", '#include "Missing.h"')]:
            with self.subTest(path=path, include=include):
                status, out = self.check(path, include)
                self.assertEqual(status, 0, out)

    def test_a_cycle_between_folders_fails(self):
        status, out = run_check("check-layers.py", {
            "app/utA/A.h": '#include "../utB/B.h"\n', "app/utB/B.h": '#include <app/utA/A.h>\n'})
        self.assertEqual(status, 1, out)
        self.assertIn("cycle", out)


class Catches(unittest.TestCase):
    def check(self, body):
        return run_check("check-catches.py", {"core/Thing.cpp": "void f() {\n" + body + "\n}\n"})

    def test_a_handler_that_drops_its_failure_fails(self):
        for handler in ["try { g(); } catch (...) {}",
                        "try { g(); } catch (const std::exception&) { ok = false; }",
                        "try { g(); } catch (const std::exception& e) { r.Code = -1; }",
                        "try { g(); } catch (const Exception&) {\n  log(\"// no comment\");\n}",
                        "try { g(); } catch (const Exception&) { s = \"throw\"; }",
                        "// a comment above something else\nint y;\ntry { g(); } catch (...) {}"]:
            with self.subTest(handler=handler):
                status, out = self.check(handler)
                self.assertEqual(status, 1, out)
                self.assertIn(f"core/Thing.cpp:{2 + handler[:handler.index('catch')].count(chr(10))}:", out)

    def test_a_handler_that_tells_or_says_why_passes(self):
        for handler in ["try { g(); } catch (...) { undo(); throw; }",
                        "try { g(); } catch (const std::exception& e) { show(e.what()); }",
                        "try { g(); } catch (const EOdbcError& e) { if (e.Lost()) lost(); }",
                        "try { g(); } catch (const Exception&) {\n  // an absent file keeps the defaults\n}",
                        "try { g(); } catch (const Exception&) {  /* the default stands */ }",
                        "try { g(); } catch (...) { keep(std::current_exception()); }",
                        "// the file may be gone: the defaults stand\ntry { g(); } catch (...) {}",
                        "/* either may fail */\ntry { g(); } catch (const A& a) { use(a); } catch (...) {}"]:
            with self.subTest(handler=handler):
                status, out = self.check(handler)
                self.assertEqual(status, 0, out)

    def test_tests_are_not_read(self):
        status, out = run_check("check-catches.py", {"core/tests/T.cpp": "void t() { try { g(); } catch (...) {} }\n"})
        self.assertEqual(status, 0, out)


if __name__ == "__main__":
    unittest.main()
