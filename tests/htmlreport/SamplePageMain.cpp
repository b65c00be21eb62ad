// Writes the sample network's page and every file it links to into a
// directory, for the tests that read the page with an HTML parser and a
// browser:  kova-htmlreport-sample DIR [GENERATED_STATIONS]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "SampleNetwork.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: kova-htmlreport-sample DIR [GENERATED_STATIONS]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::size_t generated = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
    const kova::NetworkReport report = kova::test::sampleNetwork(generated);
    std::filesystem::create_directories(dir);
    kova::test::writeLinkedFiles(report, dir);
    std::ofstream page(dir / "report.html", std::ios::binary);
    page << kova::writeNetworkPage(report);
    page.close();
    if (!page) {
        std::cerr << "kova-htmlreport-sample: cannot write " << (dir / "report.html").string() << '\n';
        return 1;
    }
    return 0;
}
