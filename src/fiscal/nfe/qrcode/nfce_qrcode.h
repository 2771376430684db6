#pragma once

#include <QString>

#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The NFC-e QR-code text: the consultation address followed by the document's parameters and the
// hash that the taxpayer's security code (CSC) makes of them, in version 1 (parameter list) or version
// 2 (pipe-separated, online or offline contingency form).
namespace tavil::fiscal {

struct TParametrosQRCode
{
    QString URLQRCode; // the state's QR-code address for the environment
    TfscVersaoQrCode Versao = TfscVersaoQrCode::veqr200;
    QString IdCSC;     // identifier of the security code
    QString CSC;       // the security code itself (a secret: never logged)
    TFusoHorario Fuso; // zone of the emission date-time (version 1)
};

// veqr000 for layout 3.10 and older; otherwise veqr100 for a configured veqr000/veqr100, else as configured.
TfscVersaoQrCode AjustarVersaoQRCode(TfscVersaoQrCode configurada, double versaoXML);

// The QR-code text. Throws EFscException when the security code or its identifier is missing.
QString MontaURLQRCode(const TParametrosQRCode &p, int cUF, TfscTipoAmbiente tpAmb, const QString &chaveNFe,
                       const QString &destinatario, platform::TDateTime dhEmi, platform::Currency vNF,
                       platform::Currency vICMS, const QString &digestValue);

} // namespace tavil::fiscal
