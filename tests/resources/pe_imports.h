// Reading which DLLs a PE image imports, straight from the file's bytes.
#pragma once

#include <string>
#include <vector>

namespace pellmora::test {

// Names of the DLLs in the import and delay-import directories of a PE32 or PE32+ file, in
// the order the file lists them. Throws std::runtime_error if the bytes are not a
// well-formed PE file.
std::vector<std::string> ImportedDlls(const std::vector<unsigned char>& file);

// True for DLLs that come with every Windows installation we support (compared without
// regard to case); false for anything that would have to be shipped next to the exe.
bool IsWindowsSystemDll(const std::string& name);

}  // namespace pellmora::test
