/*
 * Parses a PE image held in memory to find the DLLs it names, and separately decides by name
 * whether a DLL belongs to Windows. Constructing a PeFile walks the headers once and keeps the
 * image base, the data directories and the section table. ImportedDlls then maps each import
 * table's address to a file offset through those sections and reads descriptors in sequence up to
 * the terminating one. Structures are copied out through one bounds-checked read, so a truncated
 * header or table ends in std::runtime_error.
 */
#include "pe_imports.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace pellmora::test {
namespace {

class PeFile {
 public:
  explicit PeFile(const std::vector<unsigned char>& bytes) : bytes_(bytes) {
    const auto dos = Read<IMAGE_DOS_HEADER>(0);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE)
      throw std::runtime_error("no MZ header");
    // e_lfanew is signed: a negative value turns into a huge offset here, which the bounds check
    // in Read refuses.
    const auto nt = static_cast<std::size_t>(dos.e_lfanew);
    if (Read<DWORD>(nt) != IMAGE_NT_SIGNATURE)
      throw std::runtime_error("no PE signature");
    const auto file_header = Read<IMAGE_FILE_HEADER>(nt + sizeof(DWORD));
    const std::size_t optional = nt + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
    const WORD magic = Read<WORD>(optional);
    std::size_t directories = 0;
    DWORD directory_count = 0;
    // The magic has to be known before the rest is read, because ImageBase takes 8 bytes in PE32+
    // and 4 in PE32, which shifts the directories.
    if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
      const auto header = Read<IMAGE_OPTIONAL_HEADER64>(optional);
      image_base_ = header.ImageBase;
      directory_count = header.NumberOfRvaAndSizes;
      directories = optional + offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory);
    } else if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
      const auto header = Read<IMAGE_OPTIONAL_HEADER32>(optional);
      image_base_ = header.ImageBase;
      directory_count = header.NumberOfRvaAndSizes;
      directories = optional + offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory);
    } else {
      throw std::runtime_error("unknown optional header magic");
    }
    // The count comes from the file, so it is capped at the size of the array. Directories beyond
    // a smaller count stay zero, which ImportedDlls takes as absent.
    for (DWORD i = 0; i < std::min<DWORD>(directory_count, IMAGE_NUMBEROF_DIRECTORY_ENTRIES); ++i) {
      directories_[i] = Read<IMAGE_DATA_DIRECTORY>(directories + i * sizeof(IMAGE_DATA_DIRECTORY));
    }
    // The section table starts where the file says the optional header ends; the size of the
    // struct would be wrong for a header with fewer directories.
    const std::size_t sections = optional + file_header.SizeOfOptionalHeader;
    for (WORD i = 0; i < file_header.NumberOfSections; ++i) {
      sections_.push_back(Read<IMAGE_SECTION_HEADER>(sections + i * sizeof(IMAGE_SECTION_HEADER)));
    }
  }

  template <typename T>
  T Read(std::size_t offset) const {
    // Comparing the offset first keeps the subtraction from wrapping. With 100 bytes, a 4-byte
    // read at 98 leaves 2 and throws.
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) {
      throw std::runtime_error("read past the end of the file");
    }
    // Copied rather than cast, since an offset in the file need not be aligned for T.
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof(T));
    return value;
  }

  // File offset of the byte the loader maps at `rva`.
  std::size_t Offset(DWORD rva) const {
    for (const auto& s : sections_) {
      // Either size can be the larger one: raw data is padded to the file alignment, while the
      // virtual size may add a zero-filled tail. For a section at 0x1000 with virtual size 0x300
      // and 0x200 raw bytes at 0x400, address 0x1150 gives offset 0x550, and 0x1250 matches but
      // has no byte in the file.
      const DWORD extent = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
      if (rva >= s.VirtualAddress && rva - s.VirtualAddress < extent) {
        const DWORD within = rva - s.VirtualAddress;
        if (within >= s.SizeOfRawData)
          break;  // in the zero-filled tail: not in the file
        return std::size_t{s.PointerToRawData} + within;
      }
    }
    throw std::runtime_error("address " + std::to_string(rva) + " is in no section");
  }

  std::string StringAt(DWORD rva) const {
    const std::size_t start = Offset(rva);
    const auto end = std::find(bytes_.begin() + static_cast<std::ptrdiff_t>(start), bytes_.end(),
                               static_cast<unsigned char>(0));
    if (end == bytes_.end())
      throw std::runtime_error("unterminated name");
    return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(start), end);
  }

  IMAGE_DATA_DIRECTORY Directory(int index) const {
    return directories_[static_cast<std::size_t>(index)];
  }
  ULONGLONG ImageBase() const { return image_base_; }

 private:
  // Only a reference: the caller's vector must outlive this object.
  const std::vector<unsigned char>& bytes_;
  ULONGLONG image_base_ = 0;
  std::array<IMAGE_DATA_DIRECTORY, IMAGE_NUMBEROF_DIRECTORY_ENTRIES> directories_{};
  std::vector<IMAGE_SECTION_HEADER> sections_;
};

}  // namespace

std::vector<std::string> ImportedDlls(const std::vector<unsigned char>& file) {
  const PeFile pe(file);
  std::vector<std::string> dlls;

  const auto imports = pe.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (imports.VirtualAddress != 0) {
    for (std::size_t at = pe.Offset(imports.VirtualAddress);;
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      const auto d = pe.Read<IMAGE_IMPORT_DESCRIPTOR>(at);
      // The loop has no count to go by; it stops at this empty descriptor, or by the exception
      // from Read when the file ends first.
      if (d.Name == 0 && d.FirstThunk == 0)
        break;
      dlls.push_back(pe.StringAt(d.Name));
    }
  }

  const auto delayed = pe.Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);
  if (delayed.VirtualAddress != 0) {
    for (std::size_t at = pe.Offset(delayed.VirtualAddress);;
         at += sizeof(IMAGE_DELAYLOAD_DESCRIPTOR)) {
      const auto d = pe.Read<IMAGE_DELAYLOAD_DESCRIPTOR>(at);
      if (d.DllNameRVA == 0)
        break;
      // Old-style descriptors hold addresses rather than RVAs.
      const bool rva_based = (d.Attributes.AllAttributes & 1) != 0;
      // An address of 0x40A010 with image base 0x400000 becomes the RVA 0xA010.
      const DWORD name =
          rva_based ? d.DllNameRVA : static_cast<DWORD>(d.DllNameRVA - pe.ImageBase());
      dlls.push_back(pe.StringAt(name));
    }
  }
  return dlls;
}

bool IsWindowsSystemDll(const std::string& name) {
  std::string lower = name;
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // API sets resolve to whatever the running Windows provides.
  for (std::string_view prefix : {"api-ms-win-", "ext-ms-win-"}) {
    if (lower.starts_with(prefix))
      return true;
  }
  // Matched whole against the lowered name, so a new entry must be in lower case and include
  // ".dll".
  static constexpr std::string_view kSystem[] = {
      "advapi32.dll", "bcrypt.dll",  "comctl32.dll", "comdlg32.dll", "crypt32.dll", "dwmapi.dll",
      "gdi32.dll",    "imm32.dll",   "kernel32.dll", "msvcrt.dll",   "ntdll.dll",   "ole32.dll",
      "oleaut32.dll", "psapi.dll",   "shcore.dll",   "shell32.dll",  "shlwapi.dll", "ucrtbase.dll",
      "user32.dll",   "userenv.dll", "uxtheme.dll",  "version.dll",  "winmm.dll",   "ws2_32.dll",
  };
  return std::find(std::begin(kSystem), std::end(kSystem), lower) != std::end(kSystem);
}

}  // namespace pellmora::test
