#pragma once

#include "tools/level-builder/WordLists.hpp"

#include <string>
#include <vector>

// The lists hold headwords only. Where an inflected extra word can be told by its shape it
// is reported: a plural made with ها of a listed word, a past-tense form of a listed infinitive
// with a person ending, any negated present form (نمی), an imperative or subjunctive form
// (بگویید, بسازیم), and خود with a pronoun. A word kinds.txt calls a headword passes.
std::vector<std::string> CheckInflections(const WordLists& lists);

// The lists against the kinds of kinds.txt and against the shapes kept off the boards:
// a word of an off-board kind that is an answer, a word of a no-list kind that is listed,
// a late kind and the late mark that do not agree, a word in two lists, and answers that
// look like a plural made with ان of a listed word or like a spelling without its hamza
// (پروتیین, مسوولیت) unless kinds.txt calls them headwords.
std::vector<std::string> CheckKinds(const WordLists& lists);
