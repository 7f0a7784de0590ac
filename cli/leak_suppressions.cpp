// Fontconfig and cairo keep their font caches for the life of the process
// (the PDF writer's fonts): LeakSanitizer, in a sanitizer build, is told that
// these are no leaks of ours. Linked into each program that writes PDFs (qledger,
// the server tests); without the sanitizer nothing calls this.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libpango\nleak:libharfbuzz.so\nleak:libglib\n";
}

// Quietly: standard error stays what the command writes.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "print_suppressions=0";
}
