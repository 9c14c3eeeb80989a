#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground/result.h"

namespace morvalin {

// The file a save to `fileName` really writes: `fileName` itself when it is a regular file or
// does not exist yet, or, for a symbolic link, the canonical name of the regular file its chain
// of links ends at (the window names that file when it asks before replacing it).
// Fails with "Soubor <fileName> nelze zapsat: <reason>" (the name as shownName in ground/utf8.h
// shows it) for a target that is refused: "není to obyčejný soubor" (a FIFO, a device, a folder,
// directly or through links), "symbolický odkaz nikam nevede", "symbolický odkaz jiného
// uživatele ve sdílené složce" (a link in a folder that others may write to, group or world,
// sticky or not, owned neither by this user nor by the folder's owner; in a sticky folder the
// kernel's protected_symlinks rule would not follow it either), or the system's reason when the
// name cannot be looked up ("název souboru je příliš dlouhý", "příliš mnoho úrovní symbolických
// odkazů", ...), with the system's error number where it gave the reason. The texts are Czech;
// the core's English catalog translates them.
Result<std::string> resolvedSaveTarget(const std::string& fileName);

// Whether a write first sweeps its folder of the temporary files killed saves left (this user's,
// older than a minute). A sweep lists the whole folder, so a batch writing many files into one
// folder sweeps it once itself (removeLeftoverTemporaries) and writes with kDoneByCaller.
enum class LeftoverSweep { kBeforeWriting, kDoneByCaller };

// The sweep on its own; best effort, a folder that cannot be listed is left as it is.
void removeLeftoverTemporaries(const std::string& folder);

// Writes the bytes to the file named (through symbolic links, see resolvedSaveTarget) so that
// the file is replaced only once every byte is on disk: the bytes go to a temporary file
// ".morvalin-XXXXXX.tmp" beside the real file, which then takes the old file's mode bits, owner
// and group (owner and group as far as the process may set them) and is renamed over it; on any
// failure an existing file keeps its old content and no temporary file is left. Temporary files
// named so and left by a killed run (this user's, older than a minute) are removed from the
// folder on the next save into it (see LeftoverSweep).
// A file with more than one hard link is instead overwritten in place, so that every link keeps
// naming the same file: that path is NOT atomic against a crash or an I/O error mid-write (a
// full disk is still detected before any byte changes where the file system can reserve space).
// Fails with "Soubor <fileName> nelze vytvořit: <reason>" when a new file cannot be created,
// "Soubor <fileName> nelze přepsat: <reason>" when an existing one may not be replaced (the
// system's reason, e.g. "chybí oprávnění"), "Soubor <fileName> nelze zapsat: <reason>" when
// writing, syncing or
// replacing fails (the system's reason, e.g. "na disku není místo"), and the failures of
// resolvedSaveTarget for a refused target, which is then left untouched; each with the system's
// error number where there was one.
Result<void> writeFileReplacing(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                                LeftoverSweep sweep = LeftoverSweep::kBeforeWriting);

// Writes the bytes to a file that must not exist yet: they go to a temporary file
// ".morvalin-XXXXXX.tmp" in the folder `fileName` names, which then takes the name in one step
// that fails when anything holds the name already (a file, a folder, a symbolic link, dangling or
// not), so that of two writers racing for one name exactly one wins and nothing is ever
// replaced. A new file gets the mode the umask gives it. On any failure no temporary file is
// left and nothing of the name changes.
// Fails with "Soubor <fileName> nelze zapsat: už existuje" and the error number EEXIST when the
// name is taken (no other failure carries EEXIST), "Soubor <fileName> nelze vytvořit: <reason>"
// when the folder cannot be written, and "Soubor <fileName> nelze zapsat: <reason>" when writing
// or syncing fails.
Result<void> writeFileNew(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                          LeftoverSweep sweep = LeftoverSweep::kBeforeWriting);

}  // namespace morvalin
