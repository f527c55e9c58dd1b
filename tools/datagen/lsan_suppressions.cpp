// Under the leak sanitizer: fontconfig keeps its configuration and caches until the process
// ends (cairo's text drawing loads it), which the sanitizer would report as a leak and fail
// the generator. Those allocations are the library's own and are suppressed here; the
// sanitizer runtime looks this function up by name, and it does nothing in other builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
