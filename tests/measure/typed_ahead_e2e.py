"""Keys typed ahead at the keyboard, while measuring or before a question that
can throw the series away, are dropped; standard input is a pseudo-terminal
here, as an operator's keyboard is. (Replies through a pipe are read as they
stand: every other end-to-end test types ahead that way.)"""
import signal
import time
import unittest

from rwmrun import NO_REPLY, Bench

START = ["", "", "n", "JWS", "150391", "site", "t", "ABC01", "1987", "t"]
MENU = "Enter command  ==> "


class TypedAhead(unittest.TestCase):
    def test_keys_typed_while_measuring_do_not_answer_the_menu(self):
        bench = Bench(self, display=["1.000", "2.000", NO_REPLY])
        run = bench.start(START, tty=True)
        bench.wait_for_silent_reading()
        # The keyboard seems dead: "q" Return "f" Return would quit without saving.
        run.send("q", "f")
        time.sleep(0.3)
        run.process.send_signal(signal.SIGINT)  # Ctrl-C in the wait: the menu
        run.wait_until_waiting(MENU)
        run.send("w", "f", "")
        ended = run.finish()
        self.assertNotIn("Do you want to save the current measurements", ended.stdout)
        self.assertEqual("ABC01   1987  1000  1000 -9999\n", ended.read("site.raw"), ended.stdout[-2500:])

    def test_the_quit_and_start_over_questions_take_only_what_is_typed_for_them(self):
        for command, question in (("q", "(t)rue (f)alse ==> "), ("so", "(t)rue (f)alse  ==> ")):
            with self.subTest(command):
                bench = Bench(self, display=["1.000", "0.000", NO_REPLY])
                run = bench.start(START, tty=True)
                run.wait_until_waiting(MENU)
                run.send(command, "f")  # in one go: the "f" was typed before the question
                run.wait_until_waiting(question)
                run.send("t")
                if command == "q":
                    run.wait_until_waiting("(t)rue  (f)alse   ==> ")  # saved: measure another?
                    self.assertEqual(b"ABC01   1987  1000 -9999\n", bench.files()["site.raw"])
                else:
                    run.wait_until_waiting("Enter series id              ==> ")
                run.stop(signal.SIGKILL)


if __name__ == "__main__":
    unittest.main()
