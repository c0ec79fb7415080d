#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

// No file of src/ converts a text by hand outside the shared readers, unless
// the place is listed in tests/app/box_conversions_reviewed.txt with why it is
// no typed box (a database value, a file field, a picker answer ...).
// An entry "src/<file> | <fragment> | <reason>" covers every line of that file
// holding the fragment (a line continuing an expression, as ".toInt()" on a
// line of its own, is read with the lines it continues). A fragment names the value converted, so that
// a new conversion in the same file is not covered by accident.

namespace fs = std::filesystem;

namespace {

// typedDate / readBoxDate read a date box's text: outside the date readers a
// use is either a box checked by them or another text, and is reviewed too.
const char* const kConversions[] = {"toInt(",      "toLongLong(", "toDouble(",          "toUInt(",
                                    "toFloat(",    "toULongLong(", "toLong(",           "toShort(",
                                    "toULong(",    "Decimal::parse", "QDate::fromString", "QDateTime::fromString",
                                    "typedDate(",  "readBoxDate("};

// The shared readers themselves.
const char* const kReaderStems[] = {"src/platform/common/idnumber.", "src/platform/common/decimal.",
                                    "src/platform/ui/numberbox.", "src/core/datebox.", "src/core/datearith."};

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

struct Entry {
    std::string path, fragment, reason;
    int line = 0;
};

fs::path home() {
    const char* h = std::getenv("VENDARO_HOME");
    return h ? fs::path(h) : fs::path();
}

bool readList(std::vector<Entry>* entries, std::vector<std::string>* malformed) {
    std::ifstream in(home() / "tests/app/box_conversions_reviewed.txt");
    if (!in) return false;
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        const std::string t = trim(text);
        if (t.empty() || t[0] == '#') continue;
        const auto a = t.find(" | ");
        const auto b = a == std::string::npos ? a : t.find(" | ", a + 3);
        Entry e;
        if (b != std::string::npos) {
            e.path = trim(t.substr(0, a));
            e.fragment = trim(t.substr(a + 3, b - a - 3));
            e.reason = trim(t.substr(b + 3));
        }
        e.line = n;
        if (e.path.rfind("src/", 0) != 0 || e.fragment.empty() || e.reason.empty())
            malformed->push_back(std::to_string(n) + ": " + t);
        else
            entries->push_back(e);
    }
    return true;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

bool isReader(const std::string& rel) {
    return std::any_of(std::begin(kReaderStems), std::end(kReaderStems),
                       [&](const char* stem) { return rel.rfind(stem, 0) == 0; });
}

}  // namespace

TEST(BoxConversions, EveryConversionOutsideTheReadersIsReviewed) {
    ASSERT_FALSE(home().empty()) << "VENDARO_HOME is not set";
    ASSERT_TRUE(fs::is_directory(home() / "src")) << home();
    std::vector<Entry> entries;
    std::vector<std::string> malformed;
    ASSERT_TRUE(readList(&entries, &malformed)) << "tests/app/box_conversions_reviewed.txt missing";
    std::string malformedText;
    for (const std::string& m : malformed) malformedText += "  " + m + "\n";
    EXPECT_TRUE(malformed.empty()) << "lines not of the form 'src/<file> | <fragment> | <reason>':\n" << malformedText;

    std::multimap<std::string, const Entry*> byPath;
    for (const Entry& e : entries) byPath.emplace(e.path, &e);
    std::set<const Entry*> used;

    std::vector<fs::path> files;
    for (const auto& f : fs::recursive_directory_iterator(home() / "src"))
        if (f.is_regular_file() && isSource(f.path())) files.push_back(f.path());
    std::sort(files.begin(), files.end());

    std::string unreviewed;
    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, home()).generic_string();
        if (isReader(rel)) continue;
        std::ifstream in(file);
        std::string text, chain;
        int n = 0;
        const auto range = byPath.equal_range(rel);
        while (std::getline(in, text)) {
            ++n;
            // A line going on with ".call(...)", or after a line ending in ",",
            // "(" or "+", continues the expression of the lines before: an entry
            // names the value converted on any of them.
            const std::string t = trim(text);
            const bool continues = !chain.empty() && ((!t.empty() && t[0] == '.') || chain.back() == ',' ||
                                                      chain.back() == '(' || chain.back() == '+');
            chain = continues ? chain + t : t;
            const bool converts = std::any_of(std::begin(kConversions), std::end(kConversions),
                                              [&](const char* c) { return text.find(c) != std::string::npos; });
            if (!converts) continue;
            bool covered = false;
            for (auto it = range.first; it != range.second; ++it) {
                if (chain.find(it->second->fragment) != std::string::npos) {
                    covered = true;
                    used.insert(it->second);
                }
            }
            if (!covered) unreviewed += rel + ":" + std::to_string(n) + ": " + trim(text) + "\n";
        }
    }
    EXPECT_TRUE(unreviewed.empty())
        << "conversions of a text outside the shared readers (read the box through idnum / ui::readRupiah / "
           "ui::readDecimal / ui::readWhole / ui::readPercent / checkDateBox, or list the place in "
           "tests/app/box_conversions_reviewed.txt with its reason):\n"
        << unreviewed;

    // An entry that matches nothing any more is taken out, so the list stays the truth.
    std::string stale;
    for (const Entry& e : entries)
        if (!used.count(&e)) stale += "  line " + std::to_string(e.line) + ": " + e.path + " | " + e.fragment + "\n";
    EXPECT_TRUE(stale.empty()) << "reviewed entries that match no conversion:\n" << stale;
}
