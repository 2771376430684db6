#pragma once

#include <QString>

#include "fiscal/dfe/gerador.h"
#include "pos/sat/cfe.h"

namespace tavil::pos::fscCFe {

// Options of the CF-e writer (not the tag writer's). Only AjustarTagNro and GerarTagAssinatura change
// what is written; ValidarListaServicos adds the service-list check.
struct TGeradorOpcoes
{
    bool AjustarTagNro = true;
    bool GerarTXTSimultaneamente = false;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    fiscal::TfscTagAssinatura GerarTagAssinatura = fiscal::TfscTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

// Writes a CF-e: the device's request (application mode, only what the point of sale supplies) or the
// full document as the device returns it. Content problems become alerts; the text is always made.
class TCFeW
{
public:
    explicit TCFeW(TCFe &cfe);

    TCFe &CFe;
    fiscal::TGerador Gerador;
    TGeradorOpcoes Opcoes;
    bool ApenasTagsAplicacao = false;

    // Writes into Gerador.ArquivoFormatoXML; true when no alert was recorded. Sets each item's
    // indRegra from EhCombustivel.
    bool GerarXml(bool apenasTagsAplicacao);
    // The key's digits + "-cfe.xml".
    QString ObterNomeArquivo() const;

private:
    bool desde(int centesimos) const; // versaoDadosEnt >= 0.0N
    void wStr(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
              const QString &desc, bool parse = true);
    void wInt(const QString &ID, const QString &TAG, int min, int max, int occ, qint64 valor,
              const QString &desc, fiscal::TfscTipoCampo tipo = fiscal::TfscTipoCampo::tcInt);
    void wDec(fiscal::TfscTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max, int occ,
              platform::Currency valor, const QString &desc);
    void gerarIde();
    void gerarEmit();
    void gerarDest();
    void gerarEntrega();
    void gerarDet();
    void gerarProd(TDetCollectionItem &det);
    void gerarImposto(const TDetCollectionItem &det);
    void gerarICMS(const TICMS &icms);
    void gerarISSQN(const TISSQN &issqn);
    void gerarPIS(const TPIS &pis);
    void gerarPISST(const TPISST &pisst);
    void gerarCOFINS(const TCOFINS &cofins);
    void gerarCOFINSST(const TCOFINSST &cofinsst);
    void gerarTotal();
    void gerarPgto();
    void gerarInfAdic();
    void gerarObsFisco(const TobsFiscoCollection &obs, const QString &id1, const QString &id2,
                       const QString &id3);
    void gerarAssinatura();
};

QString SomenteDigitosCFe(const QString &s);
// A street number trimmed; with `ajustar` a number of one or two digits gets leading zeros to three.
QString AjustaNroCFe(const QString &nro, bool ajustar);
// Appends the signature block when the option asks for it (taSomenteSeAssinada: only when the three
// values are all held), its reference pointing at "CFe" + the key's digits.
void GeraAssinaturaCFe(fiscal::TSignature &assinatura, fiscal::TGerador &gerador,
                       fiscal::TfscTagAssinatura opcao, const QString &chave);
// "0.08": the version with two decimals and "." as separator.
QString VersaoCFeToStr(platform::Currency versao);

} // namespace tavil::pos::fscCFe
