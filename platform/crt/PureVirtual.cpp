// The C++ runtime's handler for a call through a vtable slot whose function is pure virtual, defined in
// the program itself. The toolkit's interfaces give the program about two thousand such slots; with
// the handler in libstdc++ each slot is a symbol the dynamic loader looks up at every start, and with
// it here the link resolves them all, leaving only relative relocations. The behaviour is the
// runtime's own: say so and end the program.
#include <unistd.h>

#include <cstdlib>

extern "C" [[noreturn]] void __cxa_pure_virtual() {
  static const char kText[] = "pure virtual method called\n";
  // write(2) only: the program is in an undefined state, so no allocation and no locks.
  ssize_t ignored = ::write(STDERR_FILENO, kText, sizeof kText - 1);
  (void)ignored;
  std::abort();
}
