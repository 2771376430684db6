// The version stamps of a program file: a marker, "=", the text, a NUL. This object is linked into every program
// and test binary itself (not into a library), so that reading the stamps of a program's file finds them; they are
// kept even when nothing refers to them.

#ifndef TAVIL_VERSION_TEXT
#define TAVIL_VERSION_TEXT "0.0.0.0"
#endif

namespace {

[[gnu::used]] const char kCarimboVersao[] = "TAVIL-FILEVERSION=" TAVIL_VERSION_TEXT;
[[gnu::used]] const char kCarimboDescricao[] = "TAVIL-FILEDESCRIPTION=Tavil";

} // namespace
