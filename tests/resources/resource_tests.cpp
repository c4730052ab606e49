// Checks on what the built Pellmora.exe carries: its manifest, its icon and its version
// information. The exe is opened as a data file, so nothing of it runs. (The DLLs it needs are
// checked on the Linux side, by check_imports.py.)
//
// Usage: resource_tests [gtest flags] PATH_TO_PELLMORA_EXE
// The Wine harness hands over a host path (/work/...) as the Windows path Wine maps it to.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Set by main before the tests run. It stays empty when no path was given, which BuiltExe::SetUp
// turns into a failure.
std::wstring g_exe_path;

// Converts from the ANSI code page, the encoding in which main receives its arguments. The first
// call only measures and the second fills a string of that length; the explicit size keeps a
// terminator out of the count.
std::wstring Widen(const std::string& s) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
  if (s.empty())
    return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

// A resource's bytes; empty if there is no such resource.
Bytes ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  HRSRC found = FindResourceExW(module, type, name, language);
  if (found == nullptr)
    return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* data = static_cast<const unsigned char*>(LockResource(loaded));
  if (data == nullptr)
    return {};
  // LockResource points into the module's own mapping; the copy lets the result outlive
  // FreeLibrary.
  return Bytes(data, data + SizeofResource(module, found));
}

// The source files this program was built with (see expected_files.rc).
Bytes SourceFile(LPCWSTR name) {
  // A null module name means this test program, not the executable under test, so the expected
  // bytes and the actual ones come from different modules.
  return ResourceBytes(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(10) /* RT_RCDATA */, name,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

// Puts numeric ids and text names into one comparable form: id 1 becomes "#1". The id test has to
// come first, because an integer id is not a pointer that may be read as a string.
std::wstring ResourceName(LPCWSTR name) {
  return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name))
                              : std::wstring(name);
}

std::vector<std::wstring> ResourceNames(HMODULE module, LPCWSTR type) {
  std::vector<std::wstring> names;
  // The callback is a plain function pointer and can capture nothing, so the vector travels
  // through the LONG_PTR parameter. Returning TRUE keeps the enumeration going. A type that the
  // module lacks leaves the list empty, and the comparisons in the tests then fail.
  EnumResourceNamesW(
      module, type,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
        reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(ResourceName(name));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// Lists the languages under one type and name, which reveals a second copy of a resource that
// ResourceNames would show as a single name.
std::vector<WORD> ResourceLanguages(HMODULE module, LPCWSTR type, LPCWSTR name) {
  std::vector<WORD> languages;
  EnumResourceLanguagesW(
      module, type, name,
      [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) -> BOOL {
        reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&languages));
  return languages;
}

// Reads a little-endian value as it lies in the file. A read out of range records a test failure
// and gives zero, so the caller carries on and the test still fails.
template <typename T>
T ReadAt(const Bytes& bytes, std::size_t offset) {
  T value{};
  if (offset <= bytes.size() && bytes.size() - offset >= sizeof(T)) {
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
  } else {
    ADD_FAILURE() << "read at " << offset << " past the end of " << bytes.size() << " bytes";
  }
  return value;
}

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
// These are const and not constexpr because MAKEINTRESOURCEW casts an integer to a pointer, which
// a constant expression may not do.
const LPCWSTR kManifestType = MAKEINTRESOURCEW(24);
const LPCWSTR kIconType = MAKEINTRESOURCEW(3);
const LPCWSTR kGroupIconType = MAKEINTRESOURCEW(14);
// The order counts: the icon tests compare directory entry i with element i. The number of
// elements is also the expected number of entries and of RT_ICON resources.
constexpr std::array<int, 5> kIconSizes = {256, 48, 32, 24, 16};
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool StartsWithPng(const Bytes& data) {
  // The length is tested first, as std::equal would otherwise read past the end of shorter data.
  return data.size() >= sizeof kPngSignature &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

// One row of an icon directory: the same fields in an .ico file and in an RT_GROUP_ICON,
// which differ only in how they point at the image.
struct IconEntry {
  int width = 0;  // 256 is stored as 0
  int height = 0;
  int colors = 0;
  int planes = 0;
  int bit_count = 0;
  DWORD bytes = 0;
  DWORD where = 0;  // file offset in an .ico, RT_ICON id in a group
};

// Reads the directory of an .ico file (entry_size 16) or an RT_GROUP_ICON (entry_size 14).
std::vector<IconEntry> IconDirectory(const Bytes& data, std::size_t entry_size) {
  std::vector<IconEntry> entries;
  // EXPECT and not ASSERT, since fatal assertions can only be used in functions that return void.
  EXPECT_EQ(ReadAt<WORD>(data, 0), 0) << "reserved word";
  EXPECT_EQ(ReadAt<WORD>(data, 2), 1) << "resource type 1 (icon)";
  const WORD count = ReadAt<WORD>(data, 4);
  for (std::size_t i = 0; i < count; ++i) {
    // A 6-byte header comes before the rows, so row 2 of a group starts at 6 + 2 * 14 = 34.
    const std::size_t at = 6 + i * entry_size;
    IconEntry e;
    // The width is a single byte, which cannot hold 256; the file stores 0 for it. The height
    // works the same way.
    e.width = ReadAt<BYTE>(data, at) == 0 ? 256 : ReadAt<BYTE>(data, at);
    e.height = ReadAt<BYTE>(data, at + 1) == 0 ? 256 : ReadAt<BYTE>(data, at + 1);
    e.colors = ReadAt<BYTE>(data, at + 2);
    e.planes = ReadAt<WORD>(data, at + 4);
    e.bit_count = ReadAt<WORD>(data, at + 6);
    e.bytes = ReadAt<DWORD>(data, at + 8);
    // The two row sizes differ by this last field: a 4-byte offset in an .ico, a 2-byte id in a
    // group.
    e.where = entry_size == 14 ? ReadAt<WORD>(data, at + 12) : ReadAt<DWORD>(data, at + 12);
    entries.push_back(e);
  }
  return entries;
}

// --- the manifest file as committed --------------------------------------------------------

TEST(ManifestSource, IsUtf8WithoutBomWithCrLfLineEndsAndNothingAfterTheRootTag) {
  const Bytes bytes = SourceFile(L"SOURCE_MANIFEST");
  ASSERT_FALSE(bytes.empty());
  const std::string text(bytes.begin(), bytes.end());

  EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << "starts with a byte order mark";
  EXPECT_TRUE(text.starts_with(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<assembly "));
  EXPECT_TRUE(text.ends_with("\r\n</assembly>")) << "must end right after the closing tag";
  // MB_ERR_INVALID_CHARS makes the call return 0 at a malformed sequence instead of replacing it.
  // With no output buffer it only validates and measures.
  EXPECT_NE(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                static_cast<int>(text.size()), nullptr, 0),
            0)
      << "not valid UTF-8";

  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each half of a line end is checked for its partner: LF looks back for CR, and CR looks ahead
    // for LF. In "a\nb" the LF follows 'a' and counts as lone, as does a CR that is the last
    // character.
    const bool lone_lf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
    const bool lone_cr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
    // A fatal assertion, so a file saved with the wrong line ends reports its first bad line and
    // not every one. The line number advances only after the checks, so the message names the line
    // being ended.
    ASSERT_FALSE(lone_lf || lone_cr) << "line " << line << " does not end with CR LF";
    ASSERT_NE(text[i], '\t') << "tab on line " << line << ": indent with spaces";
    if (text[i] == '\n')
      ++line;
  }
}

// --- the built executable ------------------------------------------------------------------

class BuiltExe : public ::testing::Test {
 protected:
  // Runs once for each test suite, so its tests share one open module. A failure to open is only
  // stored here; SetUp reports it in each test, where a fatal failure keeps the test body from
  // running.
  static void SetUpTestSuite() {
    if (g_exe_path.empty())
      return;
    module_ = LoadLibraryExW(g_exe_path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // Read straight after the load, before another call can overwrite it. It means something only
    // when module_ is null.
    load_error_ = GetLastError();
  }
  static void TearDownTestSuite() {
    if (module_ != nullptr)
      FreeLibrary(module_);
    // The static is shared by the suites built on this fixture, so the freed handle is cleared
    // before the next suite starts.
    module_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(g_exe_path.empty()) << "pass the path of Pellmora.exe on the command line";
    ASSERT_NE(module_, nullptr) << "cannot open " << g_exe_path << ", error " << load_error_;
  }

  static inline HMODULE module_ = nullptr;
  static inline DWORD load_error_ = 0;
};

using BuiltExeManifest = BuiltExe;
using BuiltExeIcon = BuiltExe;

TEST_F(BuiltExeManifest, IsTheOnlyManifestWithId1InTheNeutralLanguage) {
  // A second manifest (say, a toolchain's default one) would show up as another name or as
  // another language of #1.
  EXPECT_EQ(ResourceNames(module_, kManifestType), std::vector<std::wstring>{L"#1"});
  // The names checked above would hide a second language of #1, so the languages are compared too.
  EXPECT_EQ(ResourceLanguages(module_, kManifestType, MAKEINTRESOURCEW(1)),
            std::vector<WORD>{kNeutral});
}

TEST_F(BuiltExeManifest, EqualsTheSourceFileByteForByte) {
  const Bytes expected = SourceFile(L"SOURCE_MANIFEST");
  ASSERT_FALSE(expected.empty());
  const Bytes actual = ResourceBytes(module_, kManifestType, MAKEINTRESOURCEW(1), kNeutral);
  ASSERT_EQ(actual.size(), expected.size());
  // Compared as one bool, so a mismatch does not print both files byte by byte.
  EXPECT_TRUE(actual == expected);
}

// The loader, not just our eyes, must read the manifest: well-formed XML, the common
// controls 6 dependency resolvable, and the settings in the namespaces Windows looks in.
TEST_F(BuiltExeManifest, WindowsLoaderAcceptsItAndReadsItsSettings) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  // Tells CreateActCtxW to use lpResourceName, so the manifest is taken from resource #1 of the
  // executable that lpSource names.
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = g_exe_path.c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, so a test against null would miss it.
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << "CreateActCtx error " << GetLastError();

  // Zeroed, so after a failed query the comparison below sees an empty string and not leftover
  // memory.
  wchar_t value[32] = {};
  SIZE_T written = 0;
  EXPECT_TRUE(QueryActCtxSettingsW(0, context,
                                   L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                   L"dpiAware", value, std::size(value), &written))
      << "error " << GetLastError();
  EXPECT_STREQ(value, L"True");

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level{};
  EXPECT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &run_level,
                           sizeof run_level, &written));
  // The program must start with the rights of whoever runs it, without an elevation prompt, and
  // without UI access.
  EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(run_level.UiAccess, 0u);

  // With the context active, comctl32.dll must come from the side-by-side common controls
  // 6.0 assembly instead of the system directory's version 5.
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context, &cookie));
  // Only a load made while the context is active follows the manifest's dependency; the same call
  // after deactivation would not test it.
  HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  // The context is deactivated and released before the handle is asserted, so a failed load does
  // not leave it active on this thread for later tests.
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(context);
  ASSERT_NE(comctl, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(comctl, path, MAX_PATH);
  FreeLibrary(comctl);
  // Lowered because the case of the path is not fixed. The text searched for stops after "6.0.",
  // so any build of that version matches.
  std::wstring lowered(path);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), towlower);
  EXPECT_NE(lowered.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
            std::wstring::npos)
      << "common controls 6 were not picked: " << path;
}

TEST_F(BuiltExeIcon, MainIconIsTheOnlyIconGroupInTheNeutralLanguage) {
  const auto groups = ResourceNames(module_, kGroupIconType);
  // Fatal, because groups[0] is read next.
  ASSERT_EQ(groups.size(), 1u);
  // The TRUE asks for a comparison without regard to case.
  EXPECT_EQ(CompareStringOrdinal(groups[0].c_str(), -1, L"MAINICON", -1, TRUE), CSTR_EQUAL)
      << groups[0];
  EXPECT_EQ(ResourceLanguages(module_, kGroupIconType, L"MAINICON"), std::vector<WORD>{kNeutral});
  // One RT_ICON for each expected size: a surplus image, or one used by two sizes, changes this
  // count.
  EXPECT_EQ(ResourceNames(module_, kIconType).size(), kIconSizes.size())
      << "images that belong to no group, or groups sharing images";
}

TEST_F(BuiltExeIcon, GroupHoldsFive32BitImagesFrom256Down) {
  const Bytes group = ResourceBytes(module_, kGroupIconType, L"MAINICON", kNeutral);
  ASSERT_FALSE(group.empty());
  const auto entries = IconDirectory(group, 14);
  // Fatal, because the loop indexes kIconSizes by the entry's position.
  ASSERT_EQ(entries.size(), kIconSizes.size());
  // With five entries the group must be exactly 6 + 14 * 5 = 76 bytes, so nothing trails the
  // directory.
  ASSERT_EQ(group.size(), 6 + 14 * entries.size());

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IconEntry& e = entries[i];
    const int size = kIconSizes[i];
    SCOPED_TRACE("entry " + std::to_string(i) + ", " + std::to_string(size) + " px");
    EXPECT_EQ(e.width, size);
    EXPECT_EQ(e.height, size);
    EXPECT_EQ(e.colors, 0);
    EXPECT_EQ(e.planes, 1);
    EXPECT_EQ(e.bit_count, 32);

    // In a group, where is the id of the RT_ICON that holds the image.
    const Bytes image =
        ResourceBytes(module_, kIconType, MAKEINTRESOURCEW(static_cast<WORD>(e.where)), kNeutral);
    ASSERT_FALSE(image.empty()) << "no neutral RT_ICON #" << e.where;
    EXPECT_EQ(image.size(), e.bytes);
    // PNG at every size, RGBA (IHDR follows the signature: width and height big-endian, bit
    // depth 8, colour type 6): a sixth of the bytes of uncompressed images with their mask.
    ASSERT_TRUE(StartsWithPng(image));
    // PNG numbers are big-endian but ReadAt gives them in little-endian order. The bytes 00 00 01
    // 00 are read as 0x00010000 and swapped to 0x00000100, which is 256.
    const auto bigEndian = [](DWORD value) {
      return ((value & 0xFFu) << 24) | ((value & 0xFF00u) << 8) | ((value >> 8) & 0xFF00u) |
             (value >> 24);
    };
    // The width is at 16: 8 bytes of signature, 4 of chunk length and 4 of chunk type come before
    // it.
    EXPECT_EQ(bigEndian(ReadAt<DWORD>(image, 16)), static_cast<DWORD>(size)) << "width";
    EXPECT_EQ(bigEndian(ReadAt<DWORD>(image, 20)), static_cast<DWORD>(size)) << "height";
    EXPECT_EQ(image[24], 8);
    EXPECT_EQ(image[25], 6);

    // And Windows can make an icon of it at its own size.
    HICON icon =
        CreateIconFromResourceEx(const_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                 TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    EXPECT_NE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap), 0);
    // The icon was requested with size 0, 0 and without LR_DEFAULTSIZE, which means the image's
    // own size, so the bitmap must have the size of the entry.
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
    // GetIconInfo creates both bitmaps for the caller, and DestroyIcon does not free them, so they
    // are deleted separately for each image.
    if (info.hbmColor != nullptr)
      DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
      DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST_F(BuiltExeIcon, ImagesEqualThoseOfTheSourceIcoFile) {
  const Bytes ico = SourceFile(L"SOURCE_ICON");
  ASSERT_FALSE(ico.empty());
  const auto file_entries = IconDirectory(ico, 16);
  const Bytes group = ResourceBytes(module_, kGroupIconType, L"MAINICON", kNeutral);
  const auto group_entries = IconDirectory(group, 14);
  ASSERT_EQ(file_entries.size(), kIconSizes.size());
  // Both directories are walked with one index below, so their lengths must agree first.
  ASSERT_EQ(group_entries.size(), file_entries.size());

  // The images follow the directory back to back, and the file ends with the last one.
  std::size_t next = 6 + 16 * file_entries.size();
  for (std::size_t i = 0; i < file_entries.size(); ++i) {
    const IconEntry& f = file_entries[i];
    const IconEntry& g = group_entries[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    // With five entries the first image must start at 6 + 16 * 5 = 86; if it is 1000 bytes long,
    // the second must start at 1086.
    EXPECT_EQ(f.where, next);
    // Fatal, because the slice of ico taken below relies on this bound.
    ASSERT_LE(std::size_t{f.where} + f.bytes, ico.size());
    next = std::size_t{f.where} + f.bytes;
    // Everything but where is compared: it is an offset in the file and an id in the group, so the
    // two differ by design.
    EXPECT_EQ(std::tie(f.width, f.height, f.colors, f.planes, f.bit_count, f.bytes),
              std::tie(g.width, g.height, g.colors, g.planes, g.bit_count, g.bytes));
    const Bytes image =
        ResourceBytes(module_, kIconType, MAKEINTRESOURCEW(static_cast<WORD>(g.where)), kNeutral);
    const Bytes from_file(ico.begin() + f.where, ico.begin() + f.where + f.bytes);
    EXPECT_TRUE(image == from_file);
  }
  // After the last image, next is the end of the data, so a surplus byte in the file shows up
  // here.
  EXPECT_EQ(next, ico.size());
}

// --- version information -----------------------------------------------------------------

const LPCWSTR kVersionType = MAKEINTRESOURCEW(16);

// The version CMake's project() gives (PELLMORA_EXPECTED_VERSION, "1.2.3"), as the four
// numbers of a version resource: missing parts are 0.
std::array<WORD, 4> ExpectedVersionNumbers() {
  std::array<WORD, 4> numbers{};
  const std::string text = PELLMORA_EXPECTED_VERSION;
  for (std::size_t i = 0, start = 0; i < numbers.size() && start <= text.size(); ++i) {
    // The min turns a missing dot into the end of the text, which also ends the loop. For "1.2.3"
    // the parts start at 0, 2 and 4; the last sets start to 6, past the length of 5, and the
    // fourth number stays 0.
    const std::size_t dot = std::min(text.find('.', start), text.size());
    numbers[i] = static_cast<WORD>(std::stoul(text.substr(start, dot - start)));
    start = dot + 1;
  }
  return numbers;
}

// The version block of the file as Explorer reads it, through version.dll.
class BuiltExeVersion : public BuiltExe {
 protected:
  void SetUp() override {
    BuiltExe::SetUp();
    DWORD ignored = 0;
    // The size comes first because the caller supplies the buffer; block_ then holds the whole
    // version block for the queries of the test.
    const DWORD size = GetFileVersionInfoSizeW(g_exe_path.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version information, error " << GetLastError();
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(g_exe_path.c_str(), 0, size, block_.data()))
        << "error " << GetLastError();
  }

  // The string value `name` of the language the translation table names first.
  std::wstring StringValue(const std::wstring& name) {
    void* data = nullptr;
    // For the translation table this is a length in bytes: one entry is a language and a code page
    // of 2 bytes each, hence the 4.
    UINT length = 0;
    if (!VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &data, &length) ||
        length < 4) {
      ADD_FAILURE() << "no translation table";
      return {};
    }
    const auto* translation = static_cast<const WORD*>(data);
    wchar_t key[64] = {};
    // The strings are filed under both numbers as four hex digits each. Language 0 with code page
    // 1200 gives "\StringFileInfo\000004b0\", to which the field name is added.
    swprintf(key, std::size(key), L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    if (!VerQueryValueW(block_.data(), (key + name).c_str(), &data, &length)) {
      ADD_FAILURE() << "no string " << key + name;
      return {};
    }
    // VerQueryValueW points into block_. The value ends with a null, so it is copied up to there
    // and length is not needed.
    return std::wstring(static_cast<const wchar_t*>(data));
  }

  Bytes block_;
};

TEST_F(BuiltExeVersion, IsTheOnlyVersionResourceWithId1InTheNeutralLanguage) {
  EXPECT_EQ(ResourceNames(module_, kVersionType), std::vector<std::wstring>{L"#1"});
  EXPECT_EQ(ResourceLanguages(module_, kVersionType, MAKEINTRESOURCEW(1)),
            std::vector<WORD>{kNeutral});

  void* data = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &data, &length));
  // Exactly one pair: StringValue reads only the first, so a second language would go unchecked by
  // the other tests.
  ASSERT_EQ(length, 4u) << "one language, one code page";
  const auto* translation = static_cast<const WORD*>(data);
  EXPECT_EQ(translation[0], kNeutral);
  EXPECT_EQ(translation[1], 1200) << "Unicode";
}

TEST_F(BuiltExeVersion, FixedNumbersAreTheProjectVersion) {
  void* data = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", &data, &length));
  // Checked before the cast, so the fields below lie within the data returned.
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);

  const auto v = ExpectedVersionNumbers();
  SCOPED_TRACE(std::string("expected ") + PELLMORA_EXPECTED_VERSION);
  // MAKELONG takes the low word first, so the major number goes second. Version 1.2.3 gives
  // 0x00010002 here and 0x00030000 in the lower half.
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(v[1], v[0])));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(v[3], v[2])));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  // Only the flags that the mask marks as valid count, so the others are left out of the
  // comparison.
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug or pre-release flag";
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(BuiltExeVersion, StringsNameTheProductItsFileAndItsVersion) {
  const std::wstring version = Widen(PELLMORA_EXPECTED_VERSION);
  const std::pair<const wchar_t*, std::wstring> expected[] = {
      {L"ProductName", L"Pellmora"},          {L"InternalName", L"Pellmora"},
      {L"OriginalFilename", L"Pellmora.exe"}, {L"FileVersion", version},
      {L"ProductVersion", version},
  };
  // The loop runs through StringValue, which adds its own failure for a missing field, so one
  // absent string does not hide the others.
  for (const auto& [name, value] : expected)
    EXPECT_EQ(StringValue(name), value) << "field " << std::wstring(name);

  // Only the product name is required in the description; the rest of its wording may change
  // without touching this test.
  const std::wstring description = StringValue(L"FileDescription");
  EXPECT_NE(description.find(L"Pellmora"), std::wstring::npos) << description;
}

// The copyright Explorer shows is the one the licence grants under.
TEST_F(BuiltExeVersion, LegalCopyrightIsTheLicencesCopyrightLine) {
  const Bytes licence = SourceFile(L"SOURCE_LICENSE");
  ASSERT_FALSE(licence.empty());
  const std::string text(licence.begin(), licence.end());
  const std::size_t start = text.find("Copyright ");
  ASSERT_NE(start, std::string::npos) << "LICENSE has no copyright line";
  // Cuts at the first CR or LF, so the line comes out the same with either kind of line end.
  // Without one, substr stops at the end of the text.
  const std::string line = text.substr(start, text.find_first_of("\r\n", start) - start);
  EXPECT_NE(line.find("The Pellmora developers"), std::string::npos) << line;

  // The whole line has to match, so a change to the year or holder in the licence must be made in
  // the version resource too.
  EXPECT_EQ(StringValue(L"LegalCopyright"), Widen(line));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed its own flags from argv, so the first argument left is the
  // path.
  if (argc > 1)
    g_exe_path = Widen(argv[1]);
  // Without a path the test of the manifest source still runs, while those on the executable fail
  // in SetUp.
  return RUN_ALL_TESTS();
}
