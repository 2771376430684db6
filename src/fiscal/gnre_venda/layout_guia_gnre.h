#pragma once

#include <memory>

#include <QString>

#include "fiscal/enums/layer_enums.h"

namespace tavil::platform::report {
class Report;
}

namespace tavil::fiscal::gnre {

// The built-in layout of the guide, like the portal's own printed guide: issuer, favoured state,
// revenue, origin document, reference period, amounts, due date, control number, typeable line, the
// Interleaved 2 of 5 bar code and the PIX QR code (objects "imgQrCodePIX", "shpSemQRCodePIX" and
// "memSemQrCodePIX"). One guide per sheet on A4 and A5 (landscape); two copies of it on an A4 sheet
// with tpA4_2vias. Reads the report dataset "Guia".
std::unique_ptr<platform::report::Report> CriaLayoutGuiaGNRE(TfscTamanhoPapel papel);

// The typeable line as printed: four blocks of eleven digits and their check digit when it has 48
// digits, as it stands otherwise.
QString FormataLinhaDigitavel(const QString &linha);

} // namespace tavil::fiscal::gnre
