#pragma once

#include "tools/level-builder/WordLists.hpp"

#include <string>
#include <vector>

// The lists hold headwords only. Where an inflected extra word can be told by its shape it
// is reported: a plural made with ها of a listed word, a past-tense form of a listed infinitive
// with a person ending, any negated present form (نمی), and خود with a pronoun.
std::vector<std::string> CheckInflections(const WordLists& lists);
