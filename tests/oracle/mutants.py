#!/usr/bin/env python3
"""Checks that compare.py's inputs reach the rules: each changed rule must show a difference.

    mutants.py --convert PATH --data-dir DIR [--seed N] [--count N] [--corpus FILE]...

Each mutant changes one rule of the model (where a line is cut, which vowel group wins, what
the separator takes, how far a special word goes on, which rows are hidden, how the prefix is
looked for, how a bracket ends). The generated inputs of compare.py, converted by vexa-convert
and by the changed model, must differ within COUNT inputs; a mutant that is never told apart
means that the generator no longer reaches that rule. The exit status is 1 then, else 0.
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402
import reference_model  # noqa: E402

Converter = reference_model.Converter


def cut_at_128():
    reference_model.MAX_LINE_CHARS = 128


def shortest_vowel_first():
    reference_model.VOWELS = sorted(reference_model.VOWELS, key=len)


def full_stop_not_taken():
    plain = Converter.separator_rule

    def changed(self):
        if not self.line_rest.startswith("."):
            plain(self)

    Converter.separator_rule = changed


def underscore_always_in_special_words():
    Converter.special_word_goes_on = (
        lambda self, c: reference_model.is_ascii_letter(c) or c in "@0_")


def group_z_always_searched():
    reference_model.GROUPS = [(name, rows, 0 if name == "z" else tail)
                         for name, rows, tail in reference_model.GROUPS]


def shortest_prefix_first():
    reference_model.PREFIX_LENGTHS = tuple(reversed(reference_model.PREFIX_LENGTHS))


def bracket_ends_at_colon():
    plain = Converter.copy_bracket_text

    def changed(self):
        self.line_rest = self.line_rest.replace(":", "]", 1)
        plain(self)

    Converter.copy_bracket_text = changed


MUTANTS = [cut_at_128, shortest_vowel_first, full_stop_not_taken,
           underscore_always_in_special_words, group_z_always_searched, shortest_prefix_first,
           bracket_ends_at_colon]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--convert", required=True)
    parser.add_argument("--data-dir", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=400)
    parser.add_argument("--corpus", action="append", default=[])
    args = parser.parse_args()

    corpus_lines = compare.read_corpus(args.corpus)
    missed = []
    for mutant in MUTANTS:
        saved = (reference_model.MAX_LINE_CHARS, reference_model.VOWELS, reference_model.GROUPS,
                 reference_model.PREFIX_LENGTHS, dict(Converter.__dict__))
        mutant()
        sides = compare.Sides(args.convert, args.data_dir)
        pieces = compare.Pieces(sides.groups, corpus_lines)
        told_apart = None
        for index in range(args.count):
            data = b"".join(pieces.text(random.Random("%d/%d" % (args.seed, index))))
            if any(sides.differ(data, options) for options in compare.OPTION_SETS):
                told_apart = index
                break
        (reference_model.MAX_LINE_CHARS, reference_model.VOWELS, reference_model.GROUPS,
         reference_model.PREFIX_LENGTHS) = saved[:4]
        for name, value in saved[4].items():
            if not name.startswith("__"):
                setattr(Converter, name, value)
        if told_apart is None:
            missed.append(mutant.__name__)
            print("%s: no difference in %d inputs" % (mutant.__name__, args.count))
        else:
            print("%s: told apart at input %d" % (mutant.__name__, told_apart))
    print("%d of %d changed rules told apart" % (len(MUTANTS) - len(missed), len(MUTANTS)))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
