// The property-list reader on a realistic 1 MB XML document (a release history: nested
// dictionaries and arrays of strings, integers, reals, booleans and dates), against libplist
// doing what plistutil does with it (parse the XML, write the binary form); the same document
// in the binary form; and a 1 MB strings file in UTF-8 and in UTF-16.
//
//   voltaro_plist_benchmark                 the benchmarks
//   voltaro_plist_benchmark --write-xml F   writes the XML document to F and exits
//   voltaro_plist_benchmark --read F        reads F with dictionaryWithContentsOfFile and
//                                           exits (bench/plist-vs-plistutil times this
//                                           against the plistutil command)
//   voltaro_plist_benchmark --first-read F [RUNS]
//                                           the first read of F in a fresh process, which
//                                           loads the plist module and libplist, against
//                                           the second; RUNS processes (default 20)
//
// The benchmarks link libplist's parsers; --read and --first-read load them from the plist
// module beside the benchmark, as the program does.
#include "plist/PlistLibplistParser.h"
#include "plist/PlistReader.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kDocumentBytes = 1000 * 1000;

std::string xmlDocument() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>productName</key>\n\t<string>Voltaro</string>\n\t<key>history</key>\n\t<array>\n";
    for (int entry = 0; xml.size() < kDocumentBytes - 100; ++entry) {
        const std::string number = std::to_string(entry);
        xml += "\t\t<dict>\n\t\t\t<key>version</key>\n\t\t\t<string>1." + number +
               "</string>\n"
               "\t\t\t<key>name</key>\n\t\t\t<string>Release &quot;" +
               number +
               "&quot;</string>\n"
               "\t\t\t<key>date</key>\n\t\t\t<date>20" +
               std::to_string(10 + entry % 20) + "-0" + std::to_string(1 + entry % 9) +
               "-15T12:34:56Z</date>\n"
               "\t\t\t<key>build</key>\n\t\t\t<integer>" +
               std::to_string(1000 + entry) +
               "</integer>\n"
               "\t\t\t<key>size</key>\n\t\t\t<real>" +
               std::to_string(entry) +
               ".25</real>\n"
               "\t\t\t<key>stable</key>\n\t\t\t<" +
               (entry % 3 ? "true" : "false") +
               "/>\n"
               "\t\t\t<key>features</key>\n\t\t\t<array>\n"
               "\t\t\t\t<string>Shows the charge of both batteries in the tray menu</string>\n"
               "\t\t\t\t<string>Keeps the log between runs &amp; after a crash</string>\n"
               "\t\t\t\t<string>Draws the last 24 hours of entry " +
               number + "</string>\n\t\t\t</array>\n\t\t</dict>\n";
    }
    return xml + "\t</array>\n</dict>\n</plist>\n";
}

std::string stringsFile() {
    std::string text = "/* Localized strings */\n";
    for (int line = 0; text.size() < kDocumentBytes - 100; ++line)
        text += "\"Key_" + std::to_string(line) + "\" = \"Der Akku l\\U00e4dt, Zeile " +
                std::to_string(line) + " \u2013 \\\"fast voll\\\"\";\n";
    return text;
}

std::string utf16LittleEndian(const std::string& asciiAndLatin) {
    // The generated text is ASCII apart from U+2013, written as UTF-8; re-encode it.
    std::string bytes = "\xFF\xFE";
    for (std::size_t i = 0; i < asciiAndLatin.size(); ++i) {
        if (asciiAndLatin.compare(i, 3, "\u2013") == 0) {
            bytes += "\x13\x20";
            i += 2;
        } else {
            bytes += asciiAndLatin[i];
            bytes += '\0';
        }
    }
    return bytes;
}

plist_t libplistTree(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    return root;
}

std::string libplistBinary(plist_t root) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    return binary;
}

std::string binaryDocument(const std::string& xml) {
    const plist_t root = libplistTree(xml);
    std::string binary = libplistBinary(root);
    plist_free(root);
    return binary;
}

void readWithVoltaro(benchmark::State& state, const std::string& document) {
    for (auto _ : state) {
        const std::optional<voltaro::PlistDictionary> dictionary =
            voltaro::dictionaryFromPropertyList(document);
        if (!dictionary)
            state.SkipWithError("the document did not read");
        benchmark::DoNotOptimize(dictionary);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}

void BM_ReadXml(benchmark::State& state) {
    readWithVoltaro(state, xmlDocument());
}
BENCHMARK(BM_ReadXml)->Unit(benchmark::kMillisecond);

// What plistutil -i f.xml -o /dev/null -f bin does once it has the file in memory.
void BM_LibplistXmlToBinary(benchmark::State& state) {
    const std::string xml = xmlDocument();
    for (auto _ : state) {
        const plist_t root = libplistTree(xml);
        benchmark::DoNotOptimize(libplistBinary(root));
        plist_free(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_LibplistXmlToBinary)->Unit(benchmark::kMillisecond);

// libplist's parse alone, the part of our XML reading that is not ours.
void BM_LibplistXmlParse(benchmark::State& state) {
    const std::string xml = xmlDocument();
    for (auto _ : state) {
        const plist_t root = libplistTree(xml);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_LibplistXmlParse)->Unit(benchmark::kMillisecond);

void BM_ReadBinary(benchmark::State& state) {
    readWithVoltaro(state, binaryDocument(xmlDocument()));
}
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);

void BM_ReadStringsFileUtf8(benchmark::State& state) {
    readWithVoltaro(state, stringsFile());
}
BENCHMARK(BM_ReadStringsFileUtf8)->Unit(benchmark::kMillisecond);

void BM_ReadStringsFileUtf16(benchmark::State& state) {
    readWithVoltaro(state, utf16LittleEndian(stringsFile()));
}
BENCHMARK(BM_ReadStringsFileUtf16)->Unit(benchmark::kMillisecond);

// Microseconds of the first and the second read of `path` in a child process of its own, in
// which nothing has loaded the plist module yet; none when the child failed.
std::optional<std::pair<double, double>> firstAndSecondRead(const char* path) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const bool first = voltaro::dictionaryWithContentsOfFile(path).has_value();
        const auto between = Clock::now();
        const bool second = voltaro::dictionaryWithContentsOfFile(path).has_value();
        const auto end = Clock::now();
        const double figures[2] = {std::chrono::duration<double, std::micro>(between - start).count(),
                                   std::chrono::duration<double, std::micro>(end - between).count()};
        const bool written =
            ::write(channel[1], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::_exit(first && second && written ? 0 : 1);
    }
    ::close(channel[1]);
    double figures[2] = {};
    const bool read =
        child > 0 && ::read(channel[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(channel[0]);
    int status = 1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    if (!read || status != 0)
        return std::nullopt;
    return std::pair(figures[0], figures[1]);
}

int printFirstReads(const char* path, int runs) {
    std::vector<double> firsts;
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const auto figures = firstAndSecondRead(path);
        if (!figures) {
            std::cerr << path << ": no dictionary\n";
            return 1;
        }
        firsts.push_back(figures->first);
        seconds.push_back(figures->second);
    }
    const auto report = [](const char* what, std::vector<double> figures) {
        std::sort(figures.begin(), figures.end());
        std::printf("%-48s median %8.0f us  min %8.0f us  max %8.0f us\n", what, figures[figures.size() / 2],
                    figures.front(), figures.back());
    };
    std::printf("%s, %d processes\n", path, runs);
    report("first read (loads the plist module and libplist)", firsts);
    report("second read", seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-xml") == 0) {
        std::ofstream(argv[2], std::ios::binary) << xmlDocument();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        if (voltaro::dictionaryWithContentsOfFile(argv[2]))
            return 0;
        std::cerr << argv[2] << ": no dictionary\n";
        return 1;
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--first-read") == 0)
        return printFirstReads(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 20);
    voltaro::useLibplistParsers(voltaro::kLinkedLibplistParsers);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
