// Small stand-ins for the C++ runtime's error paths, linked into the program itself. The
// runtime's own versions pull in its symbol demangler and a second string implementation,
// which would double the exe's size for messages nobody sees.
#include <cstdlib>
#include <new>

#include "platform/core/exception.h"

namespace __gnu_cxx {

// An exception nobody catches ends the program at once; there is no console to write to.
void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
// A size past what a container can hold: as good as out of memory.
void __throw_length_error(const char*) { throw bad_alloc(); }
// Misuse of a string or container: reported like any other error of the program.
void __throw_logic_error(const char* what) { throw platform::Exception(what); }
void __throw_out_of_range_fmt(const char* what, ...) { throw platform::Exception(what); }

}  // namespace std
