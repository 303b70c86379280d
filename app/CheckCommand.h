#pragma once

#include "CommandLine.h"

// Runs --check: a line on standard output for every live record of the working folder's archive
// whose addressee breaks the post's rules, on the envelope, offsets and capitals saved for the
// printer in use (Allinea.ini). Exit 0 when none does, 1 when some do, 2 when the archive cannot
// be read. A folder without an archive has no address to break them.
CommandLineReply runCheck();
