#pragma once

#include "fiscal/dfe/leitor.h"
#include "pos/sat/cfe.h"

namespace tavil::pos::fscCFe {

// Reads CF-e XML (above all the signed CF-e the device returns) into a TCFe, on the parsed tree: what
// cannot be found stays empty or zero. A document signed by the device replaces what the TCFe held; a
// request is read on top of it.
class TCFeR
{
public:
    explicit TCFeR(TCFe &cfe) : CFe(cfe) {}

    fiscal::TLeitor Leitor;
    TCFe &CFe;

    // True when it ends; an item number that is not an integer throws fiscal::EConversaoErro.
    bool LerXml();

private:
    QString str(const char *tag);
    int inteiro(const char *tag);
    platform::Currency dec(const char *tag, fiscal::TfscTipoCampo tipo = fiscal::TfscTipoCampo::tcDe2);
    bool grupo(int nivel, const QString &tag, int item = 1);
    void lerItem(xmlNode *det, int nItem, bool desde08, bool desde10);
};

// The signature's values, searched in the whole text.
void LeAssinaturaCFe(fiscal::TLeitor &leitor, fiscal::TSignature &assinatura);
// A version attribute read as "0.08" or "0,08"; `atual` when missing or unreadable.
platform::Currency VersaoCFeLida(const QString &texto, platform::Currency atual);

} // namespace tavil::pos::fscCFe
