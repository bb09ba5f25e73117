/*
 * Lines go to standard error through a writer told, at each call, whether the locale is UTF-8.
 */
#include "terminal/messages.hpp"

#include <langinfo.h>

#include <cstdio>
#include <cstring>

#include "console/arguments.hpp"

namespace console::terminal {

bool locale_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

void say(std::string_view cp437) { file_writer(stderr, locale_utf8())(cp437); }

}  // namespace console::terminal
