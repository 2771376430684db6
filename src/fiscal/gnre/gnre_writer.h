#pragma once

#include <QString>

#include "fiscal/dfe/gerador.h"
#include "fiscal/gnre/gnre_enums.h"

namespace tavil::fiscal::gnre {

class TGNRE;

// Writes a guide as the element "TDadosGNRE" of the GNRE layout 1.00 or 2.00. The text is left in
// Gerador.ArquivoFormatoXML and the alerts in Gerador.ListaDeAlertas; the caller sets the writer's
// options first.
class TGNREW
{
public:
    explicit TGNREW(TGNRE &guia) : m_gnre(guia) {}

    TGerador Gerador;
    TVersaoGNRE Versao = TVersaoGNRE::ve100;
    TGNRE &GNRE() { return m_gnre; }

    // True when no alert was recorded.
    bool GerarXml();
    QString ObterNomeArquivo() const { return {}; }

private:
    void GerarXml1();
    void GerarXml2();
    void identificacao(int tipo, const QString &id, const QString &sufixo);
    bool temReferencia() const;

    TGNRE &m_gnre;
};

} // namespace tavil::fiscal::gnre
