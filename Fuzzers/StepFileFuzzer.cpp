/*
 * Reads each input twice, as a STEP model and as a P21 product, and converts a product that was
 * read without errors into a tool. No exception is caught, so the readers have to report bad input
 * in their results. The seeds range from a bare model to products of many milling, drilling and
 * turning kinds.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Host/Exchange/ToolP21ImporterHelper.h"
#include "Host/Exchange/ToolSTEPImporterHelper.h"
#include "Tests/Support/P21Builder.h"
#include "ToolLibrary/Conversion/ToolLibraryP21Converter.h"

namespace Vorn::Fuzzing {

std::vector<std::string> seeds()
{
    using Testing::P21Builder;

    std::vector<std::string> files{
        Testing::stepModel(),
        Testing::stepFile(R"(#1=(A(.T.,*,$,"0F")B((1,-2.5E3),C(#1),'''\X2\00D8\X0\\X\E4\S\d')); /* a comment */)"),
        P21Builder::endMill().with({"RE", "1"}).described("Mill").document("product_3d_model_basic", "a.stp").bytes(),
    };
    for (const char* kind : {"face mill", "chamfer mill", "thread mill", "slotting cutter", "end mill", "spot drill",
                             "centre drill", "countersink drill", "step drill", "ream", "threading tap"}) {
        // The kinds share one set of values, so these seeds differ in the kind alone. DC is given
        // in inches and DCON in millimetres, which mixes units within one product.
        files.push_back(P21Builder({kind}, {{"DC", "0.25", "inch"}, {"APMX", "6"}, {"LCF", "9"}, {"OAL", "50"}})
                            .with({"KAPR", "45", "deg"})
                            .with({"SIG", "90", "deg"})
                            .with({"TP", "1.5"})
                            .with({"DCON", "8", "mm", "MCS", 1})
                            .bytes());
    }
    for (const char* operation : {"turning external", "boring", "grooving", "threading internal"}) {
        files.push_back(
            P21Builder({"turn", operation}, {{"IC", "9.525"}, {"RE", "0.4"}, {"CW", "3"}, {"TPI", "16", ""}})
                .with({"MIID", "DCGT 11 T3 04", P21Builder::TEXT, "CSW1_*"})
                .ordered("A25T-SDUCL 11")
                .bytes());
    }
    return files;
}

void fuzz(std::string_view input)
{
    ToolSTEPImporterHelper::read(std::string(input), L"model.stp");

    auto product = ToolP21ImporterHelper::read(input);
    // The converter sees only parameters from a product that the reader accepted; with even one
    // error the run ends here.
    if (product.errors.empty()) {
        Tools::ToolLibraryP21Converter::createToolFromParameterValues(product.parameters, NCUnit::INCHES);
    }
}

} // namespace Vorn::Fuzzing
