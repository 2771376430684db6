#pragma once

#include "fiscal/dfe/leitor.h"
#include "fiscal/gnre/gnre_enums.h"

namespace tavil::fiscal::gnre {

class TGNRE;

// Reads a guide back from its XML ("TDadosGNRE" of layout 1.00 or 2.00) into a TGNRE. The layout is
// told by the element itself: versao="2.00" on TDadosGNRE reads as 2.00, anything else as 1.00.
class TGNRER
{
public:
    explicit TGNRER(TGNRE &guia) : m_gnre(guia) {}

    TLeitor Leitor;
    TVersaoGNRE Versao = TVersaoGNRE::ve100;
    TGNRE &GNRE() { return m_gnre; }

    bool LerXml();
    bool LerXml1();
    bool LerXml2();

private:
    TGNRE &m_gnre;
};

} // namespace tavil::fiscal::gnre
