// Fuel group of the NF-e writer's product group.
#include "fiscal/nfe/xml/nfe_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

// Writes the fuel group of one item as nested elements, with the layout version and the amounts
// filled in deciding its shape. GerarGrupoComb is the entry point: it opens the group, writes the
// product fields, then either the consumption state with its pump and origin details or the older
// ICMS groups, and closes it. The helpers write into the same Gerador, so the order of calls is
// the order of the elements in the text. Helpers that can have nothing to write return before
// opening their group, which keeps opening and closing calls paired.
const int kANPGLP = 210203001;

} // namespace

void TNFeW::GerarGrupoComb(int i)
{
    const TComb &c = NFe.Det.Items(i).Prod.comb;
    // The ANP product code decides whether the item has a fuel group at all: with zero or a
    // negative code, whatever else is filled in comb is left out.
    if (c.cProdANP <= 0)
        return;
    Gerador.wGrupo(QStringLiteral("comb"), QStringLiteral("L01"));
    wInt(QStringLiteral("L102"), QStringLiteral("cProdANP"), 9, 9, 1, c.cProdANP,
         QStringLiteral("Código do produto ANP"));
    // The two layouts are exclusive: below 4.00 only pMixGN is written, from 4.00 on descANP takes
    // its place and pMixGN is ignored even when filled.
    if (FVersao < 4.00) {
        wDec(T::tcDe4, QStringLiteral("L102a"), QStringLiteral("pMixGN"), 0, 6, 0, c.pMixGN,
             QStringLiteral("Percentual de Gás Natural"));
    } else {
        wStr(QStringLiteral("LA03"), QStringLiteral("descANP"), 2, 95, 1, c.descANP,
             QStringLiteral("Descrição do produto conforme ANP"));
        // The three gas shares and vPart belong to this one product code; for any other code their
        // values in the tree are not written.
        if (c.cProdANP == kANPGLP) {
            // A full 100 is written with two places, any other share with four.
            auto percentualGas = [this](const QString &id, const QString &tag, Currency v,
                                        const QString &desc) {
                // The maximum passed is 7: 99.9999 has seven characters, but 100 with four places
                // would be 100.0000, which has eight, while 100.00 has six. So 33.5 goes out as
                // 33.5000 and 100 as 100.00.
                if (v == 100)
                    wDec(T::tcDe2, id, tag, 1, 7, 0, v, desc);
                else
                    wDec(T::tcDe4, id, tag, 1, 7, 1, v, desc);
            };
            percentualGas(QStringLiteral("LA03a"), QStringLiteral("pGLP"), c.pGLP,
                          QStringLiteral("Percentual do GLP derivado do petróleo no produto GLP"));
            percentualGas(QStringLiteral("LA03b"), QStringLiteral("pGNn"), c.pGNn,
                          QStringLiteral("Percentual de Gás Natural Nacional – GLGNn para o produto GLP"));
            percentualGas(QStringLiteral("LA03c"), QStringLiteral("pGNi"), c.pGNi,
                          QStringLiteral("Percentual de Gás Natural Importado – GLGNi para o produto GLP"));
            wDec(T::tcDe2, QStringLiteral("LA03d"), QStringLiteral("vPart"), 1, 15, 1, c.vPart,
                 QStringLiteral("Valor de partida"));
        }
    }
    // Only the test is trimmed: a CODIF made of spaces is skipped, while a filled one is handed
    // over as it stands in the tree.
    if (!c.CODIF.trimmed().isEmpty())
        Gerador.wCampoEsp(QStringLiteral("L103"), QStringLiteral("CODIF"), 0, 21, 1, c.CODIF,
                          QStringLiteral("Código de autorização / registro do CODIF"));
    if (c.qTemp != 0)
        wDec(T::tcDe4, QStringLiteral("L104"), QStringLiteral("qTemp"), 1, 16, 1, c.qTemp,
             QStringLiteral("Quantidade de combustível faturada à temperatura ambiente."));

    // True when at least one of the eight older ICMS amounts is positive. The state in ICMSCons is
    // not part of the test, so that state alone does not select the older groups.
    const bool icmsAntigo = c.ICMS.vBCICMS > 0 || c.ICMS.vICMS > 0 || c.ICMS.vBCICMSST > 0 ||
                            c.ICMS.vICMSST > 0 || c.ICMSInter.vBCICMSSTDest > 0 ||
                            c.ICMSInter.vICMSSTDest > 0 || c.ICMSCons.vBCICMSSTCons > 0 ||
                            c.ICMSCons.vICMSSTCons > 0;
    const QString descUFCons = QStringLiteral("Sigla da UF de consumo");
    // The older groups need both a version below 2.00 and a positive amount. With version 1.10 and
    // vBCICMS = 500.00 the else branch runs; with 1.10 and all amounts zero, or with 4.00 and the
    // same 500.00, this one does and the amounts are not written.
    if (FVersao >= 2.00 || !icmsAntigo) {
        wStr(QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, c.UFcons, descUFCons);
        // The state is written first and checked afterwards, so an invalid one still appears in
        // the XML and is reported only through the alert.
        if (!UFValida(c.UFcons))
            alerta(QStringLiteral("L120"), QStringLiteral("UFcons"), descUFCons,
                   QStringLiteral("Conteúdo inválido"));
        GerarGrupoCIDE(c.CIDE);
        // The nozzle number stands for the whole group: meter readings with nBico at zero are not
        // written.
        if (c.encerrante.nBico > 0)
            GerarGrupoEncerrante(c.encerrante);
        wDec(T::tcDe4, QStringLiteral("LA17"), QStringLiteral("pBio"), 1, 7, 0, c.pBio,
             QStringLiteral("Percentual do índice de mistura do Biodiesel"));
        if (!c.origComb.isEmpty())
            GerarGrupoOrigComb(c.origComb);
    } else {
        GerarGrupoCIDE(c.CIDE);
        // Called without a condition, unlike its neighbours: if only ICMSInter.vICMSSTDest is
        // positive, ICMSComb is still written, with its four amounts at zero.
        GerarGrupoICMSComb(c);
        GerarGrupoICMSInter(c.ICMSInter);
        GerarGrupoICMSCons(c.ICMSCons);
    }
    Gerador.wGrupo(QStringLiteral("/comb"));
}

void TNFeW::GerarGrupoCIDE(const TCIDE &cide)
{
    // One positive value is enough to open the group, and then all three fields are passed on;
    // with none positive nothing is written, so callers need no check of their own.
    if (!(cide.qBCProd > 0 || cide.vAliqProd > 0 || cide.vCIDE > 0))
        return;
    Gerador.wGrupo(QStringLiteral("CIDE"), QStringLiteral("L105"));
    wDec(T::tcDe4, QStringLiteral("L106"), QStringLiteral("qBCProd"), 1, 16, 1, cide.qBCProd,
         QStringLiteral("BC da CIDE"));
    wDec(T::tcDe4, QStringLiteral("L107"), QStringLiteral("vAliqProd"), 1, 15, 1, cide.vAliqProd,
         QStringLiteral("Valor da alíquota (em reais)"));
    wDec(T::tcDe2, QStringLiteral("L108"), QStringLiteral("vCIDE"), 1, 15, 1, cide.vCIDE,
         QStringLiteral("Valor da CIDE"));
    Gerador.wGrupo(QStringLiteral("/CIDE"));
}

void TNFeW::GerarGrupoEncerrante(const Tencerrante &enc)
{
    // The caller has already checked that nBico is positive; this method opens its group
    // unconditionally. The pump number is the only field passed with occurrence 0, the others with
    // 1.
    Gerador.wGrupo(QStringLiteral("encerrante"), QStringLiteral("LA11"));
    wInt(QStringLiteral("LA12"), QStringLiteral("nBico"), 1, 3, 1, enc.nBico,
         QStringLiteral("Número de identificação do bico"));
    wInt(QStringLiteral("LA13"), QStringLiteral("nBomba"), 1, 3, 0, enc.nBomba,
         QStringLiteral("Número de identificação da bomba"));
    wInt(QStringLiteral("LA14"), QStringLiteral("nTanque"), 1, 3, 1, enc.nTanque,
         QStringLiteral("Número de identificação do tanque"));
    wDec(T::tcDe3, QStringLiteral("LA15"), QStringLiteral("vEncIni"), 1, 15, 1, enc.vEncIni,
         QStringLiteral("Valor do Encerrante no início do abastecimento"));
    wDec(T::tcDe3, QStringLiteral("LA16"), QStringLiteral("vEncFin"), 1, 15, 1, enc.vEncFin,
         QStringLiteral("Valor do Encerrante no final do abastecimento"));
    Gerador.wGrupo(QStringLiteral("/encerrante"));
}

void TNFeW::GerarGrupoOrigComb(const TorigCombCollection &orig)
{
    // Each entry gets its own origComb element, with no outer element around the list.
    for (const TorigCombCollectionItem &o : orig) {
        Gerador.wGrupo(QStringLiteral("origComb"), QStringLiteral("LA18"));
        wStr(QStringLiteral("LA19"), QStringLiteral("indImport"), 1, 1, 1, IndImportToStr(o.indImport),
             QStringLiteral("indicador de importação"));
        wInt(QStringLiteral("LA20"), QStringLiteral("cUFOrig"), 2, 2, 1, o.cUFOrig,
             QStringLiteral("Código IBGE da UF"));
        wDec(T::tcDe4, QStringLiteral("LA21"), QStringLiteral("pOrig"), 1, 7, 1, o.pOrig,
             QStringLiteral("Percentual originário para a UF"));
        Gerador.wGrupo(QStringLiteral("/origComb"));
    }
    // The count is checked after the loop and drops nothing: with 31 origins all 31 are written
    // and the excess is only reported.
    alertaMaximo(orig.Count(), 30, QStringLiteral("LA18"), QStringLiteral("origComb"),
                 QStringLiteral("Numero do item"));
}

void TNFeW::GerarGrupoICMSComb(const TComb &comb)
{
    const TICMSComb &c = comb.ICMS;
    Gerador.wGrupo(QStringLiteral("ICMSComb"), QStringLiteral("L109"));
    wDec(T::tcDe2, QStringLiteral("L110"), QStringLiteral("vBCICMS"), 1, 15, 1, c.vBCICMS,
         QStringLiteral("BC do ICMS"));
    wDec(T::tcDe2, QStringLiteral("L111"), QStringLiteral("vICMS"), 1, 15, 1, c.vICMS,
         QStringLiteral("Valor do ICMS"));
    wDec(T::tcDe2, QStringLiteral("L112"), QStringLiteral("vBCICMSST"), 1, 15, 1, c.vBCICMSST,
         QStringLiteral("BC do ICMS ST retido"));
    wDec(T::tcDe2, QStringLiteral("L113"), QStringLiteral("vICMSST"), 1, 15, 1, c.vICMSST,
         QStringLiteral("Valor do ICMS Substituição Tributaria"));
    Gerador.wGrupo(QStringLiteral("/ICMSComb"));
}

void TNFeW::GerarGrupoICMSInter(const TICMSInter &inter)
{
    // The group depends on its own two amounts, so a document that came here because of ICMSComb
    // values alone gets no ICMSInter.
    if (!(inter.vBCICMSSTDest > 0 || inter.vICMSSTDest > 0))
        return;
    Gerador.wGrupo(QStringLiteral("ICMSInter"), QStringLiteral("L114"));
    wDec(T::tcDe2, QStringLiteral("L115"), QStringLiteral("vBCICMSSTDest"), 1, 15, 1, inter.vBCICMSSTDest,
         QStringLiteral("BC do ICMS ST da UF de destino"));
    wDec(T::tcDe2, QStringLiteral("L116"), QStringLiteral("vICMSSTDest"), 1, 15, 1, inter.vICMSSTDest,
         QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Destino"));
    Gerador.wGrupo(QStringLiteral("/ICMSInter"));
}

void TNFeW::GerarGrupoICMSCons(const TICMSCons &cons)
{
    // Here the state alone opens the group, with both amounts then written as zero.
    if (!(cons.vBCICMSSTCons > 0 || cons.vICMSSTCons > 0 || !cons.UFcons.trimmed().isEmpty()))
        return;
    const QString descUFCons = QStringLiteral("Sigla da UF de consumo");
    Gerador.wGrupo(QStringLiteral("ICMSCons"), QStringLiteral("L117"));
    wDec(T::tcDe2, QStringLiteral("L118"), QStringLiteral("vBCICMSSTCons"), 1, 15, 1, cons.vBCICMSSTCons,
         QStringLiteral("Valor do ICMS ST da UF de consumo"));
    wDec(T::tcDe2, QStringLiteral("L119"), QStringLiteral("vICMSSTCons"), 1, 15, 1, cons.vICMSSTCons,
         QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Consumo"));
    // In the older layout the consumption state sits inside this group and comes from ICMSCons,
    // not from the UFcons of comb that the newer branch writes under the same identifier.
    wStr(QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, cons.UFcons, descUFCons);
    if (!UFValida(cons.UFcons))
        alerta(QStringLiteral("L120"), QStringLiteral("UFcons"), descUFCons,
               QStringLiteral("Conteúdo inválido"));
    Gerador.wGrupo(QStringLiteral("/ICMSCons"));
}

} // namespace tavil::fiscal
