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
#include "PropertyListReader.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr std::size_t kDocumentBytes = 1000 * 1000;

std::string xmlDocument() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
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
        text += "\"Key_" + std::to_string(line) + "\" = \"Der Akku l\\U00e4dt, Zeile " + std::to_string(line) +
                " \u2013 \\\"fast voll\\\"\";\n";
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

std::string binaryDocument(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return binary;
}

void readWithVoltaro(benchmark::State& state, const std::string& document) {
    for (auto _ : state) {
        const std::optional<voltaro::PlistDictionary> dictionary = voltaro::dictionaryFromPropertyList(document);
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
        plist_t root = nullptr;
        plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
        char* bytes = nullptr;
        std::uint32_t length = 0;
        plist_to_bin(root, &bytes, &length);
        benchmark::DoNotOptimize(bytes);
        plist_to_bin_free(bytes);
        plist_free(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_LibplistXmlToBinary)->Unit(benchmark::kMillisecond);

// libplist's parse alone, the part of our XML reading that is not ours.
void BM_LibplistXmlParse(benchmark::State& state) {
    const std::string xml = xmlDocument();
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
