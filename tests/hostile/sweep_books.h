// The small demo books the hostile-input tests call methods on: generated
// once per build beside the test binary (ctest runs each test in a process
// of its own), and copied for each test.
#pragma once

#include <filesystem>

#include "tests/support/test_database.h"

namespace qomar::hostile {

// The contacts of the books: few enough for sanitizer runs, with documents
// of every kind. The calls of method_calls() name the busiest customer of
// these books (id 23, number 04.001).
inline constexpr int kSweepContacts = 6;

// A fresh copy of the books in `db`, a TestDatabase made with Schema::Empty.
void copy_sweep_books(const qomar::testing::TestDatabase& db);

}  // namespace qomar::hostile
