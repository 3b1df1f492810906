// Linked into the tests that run windows. Qt keeps some allocations until the process ends,
// and the program by design never deletes its main part, so the sanitizer build checks these
// tests for memory errors but not for leaks.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
