#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::pos {

// The issue of a recorded sale's fiscal document as the closing asks for it: the NFC-e at the tax authority
// or the CF-e on the SAT device (or the server that shares one). The closing is handed one for the station's
// document kind.
class IEmissorDocumentoVenda
{
public:
    virtual ~IEmissorDocumentoVenda() = default;

    // Issues the recorded sale `idNFVenda`, whose document's total is `total` (what is paid now and the
    // advances paid before); `contingencia` is true in the automatic contingency re-run. True: authorised
    // or accepted; false: not issued (the issuer showed why); an exception is the failure with its text.
    virtual bool Emite(int idNFVenda, platform::Currency total, bool contingencia) = 0;

    // After an issue that failed: the document's status as the authority now has it ("100" authorised),
    // empty when unknown or when this document cannot be asked for.
    virtual QString Situacao(int idNFVenda) = 0;
};

} // namespace tavil::pos
