// Item taxes besides ICMS, the returned tax and the item notes.
#include "fiscal/nfe/xml/nfe_writer.h"

#include <functional>

#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/tax_codes.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

const QString kDescCST = QStringLiteral("Código da situação tributária");
const QString kDescBC = QStringLiteral("Valor da BC do ICMS");

QString alertaFormas(const QString &aliquota)
{
    return QStringLiteral("As TAG <vBC> e <") + aliquota +
           QStringLiteral("> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
}

// The names and identifiers that tell the PIS groups from their COFINS twins.
struct NomesContribuicao
{
    QString grupo, idGrupo, aliquota, valor, descAliquota, descValor;
    QString idCST, idBC, idAliq, idQBC, idVAliq, idValor;
};

const NomesContribuicao kPIS{QStringLiteral("PIS"),
                             QStringLiteral("Q"),
                             QStringLiteral("pPIS"),
                             QStringLiteral("vPIS"),
                             QStringLiteral("Alíquota do PIS (em percentual)"),
                             QStringLiteral("Valor do PIS"),
                             QStringLiteral("Q06"),
                             QStringLiteral("Q07"),
                             QStringLiteral("Q08"),
                             QStringLiteral("Q10"),
                             QStringLiteral("Q11"),
                             QStringLiteral("Q09")};
const NomesContribuicao kCOFINS{QStringLiteral("COFINS"),
                                QStringLiteral("S"),
                                QStringLiteral("pCOFINS"),
                                QStringLiteral("vCOFINS"),
                                QStringLiteral("Alíquota da COFINS (em percentual)"),
                                QStringLiteral("Valor do COFINS"),
                                QStringLiteral("S06"),
                                QStringLiteral("S07"),
                                QStringLiteral("S08"),
                                QStringLiteral("S09"),
                                QStringLiteral("S10"),
                                QStringLiteral("S11")};

// The values of one PIS or COFINS group, with the position of its CST in the code table.
struct ValoresContribuicao
{
    int posicaoCST; // 0 = 01, 1 = 02, 2 = 03, 3..8 = 04..09, 9 = 49, 10.. = 50..99
    QString cst;
    Currency vBC, aliquota, valor, qBCProd, vAliqProd;
};

} // namespace

// PIS and COFINS: percentage, quantity, not taxed or other operations, by CST.
static void escreveContribuicao(TGerador &g, const NomesContribuicao &n, const ValoresContribuicao &v,
                                bool nfce, const std::function<void(const QString &, Currency)> &percentual)
{
    const bool naoTributado = v.posicaoCST >= 3 && v.posicaoCST <= 8;
    const bool outras = v.posicaoCST >= 9;
    // An NFC-e leaves out a group without values, unless its CST is 04 to 09, 49 or 99.
    const bool semprePresente = naoTributado || v.cst == QLatin1String("49") || v.cst == QLatin1String("99");
    if (nfce && !semprePresente && v.vBC == 0 && v.aliquota == 0 && v.valor == 0 && v.qBCProd == 0 &&
        v.vAliqProd == 0)
        return;
    // (a group's ID serves only the TXT image)
    const auto idGrupo = [&](const char *sufixo) {
        return g.GerandoTXT() ? n.idGrupo + QLatin1String(sufixo) : QString();
    };
    g.wGrupo(n.grupo, idGrupo("01"));
    auto cst = [&] { g.wCampoStr(n.idCST, QStringLiteral("CST"), 2, 2, 1, v.cst, kDescCST); };
    auto formaPercentual = [&] {
        g.wCampo(T::tcDe2, n.idBC, QStringLiteral("vBC"), 1, 15, 1, v.vBC, kDescBC);
        percentual(n.idAliq, v.aliquota);
        g.wCampo(T::tcDe2, n.idValor, n.valor, 1, 15, 1, v.valor, n.descValor);
    };
    auto formaQuantidade = [&] {
        g.wCampo(T::tcDe4, n.idQBC, QStringLiteral("qBCProd"), 1, 16, 1, v.qBCProd,
                 QStringLiteral("BC da CIDE"));
        g.wCampo(T::tcDe4, n.idVAliq, QStringLiteral("vAliqProd"), 1, 15, 1, v.vAliqProd,
                 QStringLiteral("Valor da alíquota (em reais)"));
        g.wCampo(T::tcDe2, n.idValor, n.valor, 1, 15, 1, v.valor, n.descValor);
    };
    QString variante;
    if (v.posicaoCST <= 1) {
        variante = n.grupo + QStringLiteral("Aliq");
        g.wGrupo(variante, idGrupo("02"));
        cst();
        formaPercentual();
    } else if (v.posicaoCST == 2) {
        variante = n.grupo + QStringLiteral("Qtde");
        g.wGrupo(variante, idGrupo("03"));
        cst();
        formaQuantidade();
    } else if (naoTributado) {
        variante = n.grupo + QStringLiteral("NT");
        g.wGrupo(variante, idGrupo("04"));
        cst();
    } else {
        variante = n.grupo + QStringLiteral("Outr");
        g.wGrupo(variante, idGrupo("05"));
        const bool porQuantidade = v.vAliqProd + v.qBCProd > 0;
        if (v.aliquota + v.vBC > 0 && porQuantidade)
            g.wAlerta(n.idGrupo + QStringLiteral("05"), variante,
                      QStringLiteral("Grupo PIS outras operações"), alertaFormas(n.aliquota));
        cst();
        if (porQuantidade)
            formaQuantidade();
        else
            formaPercentual();
    }
    g.wFimGrupo(variante);
    g.wFimGrupo(n.grupo);
}

void TNFeW::GerarGrupoIPI(int i)
{
    if (NFe.Ide.modelo != 55)
        return;
    TIPI &ipi = NFe.Det.Items(i).Imposto.IPI;
    using P = TfscCstIpi;
    const bool tributado =
        ipi.CST == P::ipi00 || ipi.CST == P::ipi49 || ipi.CST == P::ipi50 || ipi.CST == P::ipi99;
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado())
        return;
    if (ipi.cEnq.isEmpty() && ipi.CST == P::ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 && ipi.vUnid == 0 &&
        ipi.pIPI == 0 && ipi.vIPI == 0)
        return;
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = QStringLiteral("999");
    Gerador.wGrupo(QStringLiteral("IPI"), QStringLiteral("O01"));
    if (FVersao < 4.00)
        wStr(QStringLiteral("O02"), QStringLiteral("clEnq"), 1, 5, 0, ipi.clEnq,
             QStringLiteral("Classe de enquadramento do IPI para Cigarros e Bebidas"));
    wStr(QStringLiteral("O03"), QStringLiteral("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
         QStringLiteral("CNPJ do produtor da mercadoria, quando diferente do emitente"));
    wStr(QStringLiteral("O04"), QStringLiteral("cSelo"), 1, 60, 0, ipi.cSelo,
         QStringLiteral("Código do selo"));
    wInt(QStringLiteral("O05"), QStringLiteral("qSelo"), 1, 12, 0, ipi.qSelo,
         QStringLiteral("Quantidade de selo de controle"));
    wStr(QStringLiteral("O06"), QStringLiteral("cEnq"), 3, 3, 1, ipi.cEnq,
         QStringLiteral("Código de Enquadramento Legal do IPI"));
    if (!tributado) {
        Gerador.wGrupo(QStringLiteral("IPINT"), QStringLiteral("O08"));
        wStr(QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, CstIpiToStr(ipi.CST), kDescCST);
        Gerador.wGrupo(QStringLiteral("/IPINT"));
    } else {
        const bool porUnidade = ipi.vUnid + ipi.qUnid > 0;
        if (ipi.pIPI + ipi.vBC > 0 && porUnidade)
            alerta(QStringLiteral("O07"), QStringLiteral("IPITrib"), QStringLiteral("IPI Tributável"),
                   QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG "
                                  "<qUnid> e <vUnid>"));
        Gerador.wGrupo(QStringLiteral("IPITrib"), QStringLiteral("O07"));
        wStr(QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, CstIpiToStr(ipi.CST), kDescCST);
        if (!porUnidade) {
            wDec(T::tcDe2, QStringLiteral("O10"), QStringLiteral("vBC"), 1, 15, 1, ipi.vBC, kDescBC);
            wPerc(QStringLiteral("O13"), QStringLiteral("pIPI"), 1, ipi.pIPI,
                  QStringLiteral("Alíquota do IPI"));
        } else {
            wDec(
                T::tcDe4, QStringLiteral("O11"), QStringLiteral("qUnid"), 1, 16, 1, ipi.qUnid,
                QStringLiteral(
                    "Quantidade total na unidade padrão para tributação (somente para os produtos tributados "
                    "por unidade)"));
            wDec(T::tcDe4, QStringLiteral("O12"), QStringLiteral("vUnid"), 1, 15, 1, ipi.vUnid,
                 QStringLiteral("Valor por Unidade Tributável"));
        }
        wDec(T::tcDe2, QStringLiteral("O14"), QStringLiteral("vIPI"), 1, 15, 1, ipi.vIPI,
             QStringLiteral("Valor do Imposto sobre Produtos Industrializados"));
        Gerador.wGrupo(QStringLiteral("/IPITrib"));
    }
    Gerador.wGrupo(QStringLiteral("/IPI"));
}

void TNFeW::GerarGrupoII(int i)
{
    const TDetCollectionItem &det = NFe.Det.Items(i);
    const TII &ii = det.Imposto.II;
    if (!(ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 ||
          det.Prod.CFOP.startsWith(QLatin1Char('3'))))
        return;
    Gerador.wGrupo(QStringLiteral("II"), QStringLiteral("P01"));
    wDec(T::tcDe2, QStringLiteral("P02"), QStringLiteral("vBC"), 1, 15, 1, ii.vBc, kDescBC);
    wDec(T::tcDe2, QStringLiteral("P03"), QStringLiteral("vDespAdu"), 1, 15, 1, ii.vDespAdu,
         QStringLiteral("Valor das despesas aduaneiras"));
    wDec(T::tcDe2, QStringLiteral("P04"), QStringLiteral("vII"), 1, 15, 1, ii.vII,
         QStringLiteral("Valor do Imposto de Importação"));
    wDec(T::tcDe2, QStringLiteral("P05"), QStringLiteral("vIOF"), 1, 15, 1, ii.vIOF,
         QStringLiteral("Valor do Imposto sobre operações Financeiras"));
    Gerador.wGrupo(QStringLiteral("/II"));
}

void TNFeW::GerarGrupoPIS(int i)
{
    const TPIS &p = NFe.Det.Items(i).Imposto.PIS;
    const int pos = int(p.CST);
    escreveContribuicao(
        Gerador, kPIS, {pos, CstPisToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd},
        NFe.Ide.modelo != 55, [this](const QString &id, Currency v) {
            wPerc(id, QStringLiteral("pPIS"), 1, v, QStringLiteral("Alíquota do PIS (em percentual)"));
        });
}

void TNFeW::GerarGrupoCOFINS(int i)
{
    const TCOFINS &c = NFe.Det.Items(i).Imposto.COFINS;
    const int pos = int(c.CST);
    escreveContribuicao(
        Gerador, kCOFINS, {pos, CstCofinsToStr(c.CST), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd},
        NFe.Ide.modelo != 55, [this](const QString &id, Currency v) {
            wPerc(id, QStringLiteral("pCOFINS"), 1, v, QStringLiteral("Alíquota da COFINS (em percentual)"));
        });
}

// PIS-ST and COFINS-ST: a percentage group, a quantity group, or both (after an alert).
struct TNFeW::ContribuicaoST
{
    QString grupo, letra, aliquota, valor, descAliquota, descValor, descAlerta, indSoma, descIndSoma;
    Currency vBC, pAliq, qBCProd, vAliqProd, vTotal;
    QString codigoIndSoma; // empty: not written
};

void TNFeW::escreveContribuicaoST(const ContribuicaoST &c)
{
    if (!(c.vBC > 0 || c.pAliq > 0 || c.qBCProd > 0 || c.vAliqProd > 0 || c.vTotal > 0))
        return;
    const bool percentual = c.pAliq + c.vBC > 0;
    const bool quantidade = c.vAliqProd + c.qBCProd > 0;
    auto id = [&c](int n) { return c.letra + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (percentual && quantidade)
        alerta(id(1), c.grupo, c.descAlerta, alertaFormas(c.aliquota));
    auto grupo = [&](bool porPercentual) {
        Gerador.wGrupo(c.grupo, id(1));
        if (porPercentual) {
            wDec(T::tcDe2, id(2), QStringLiteral("vBC"), 1, 15, 1, c.vBC, kDescBC);
            wPerc(id(3), c.aliquota, 1, c.pAliq, c.descAliquota);
        } else {
            wDec(T::tcDe4, id(4), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd,
                 QStringLiteral("BC da CIDE"));
            wDec(T::tcDe4, id(5), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd,
                 QStringLiteral("Valor da alíquota (em reais)"));
        }
        wDec(T::tcDe2, id(6), c.valor, 1, 15, 1, c.vTotal, c.descValor);
        if (FVersao >= 4.00 && !c.codigoIndSoma.isEmpty())
            wStr(id(7), c.indSoma, 1, 1, 1, c.codigoIndSoma, c.descIndSoma);
        Gerador.wFimGrupo(c.grupo);
    };
    if (percentual)
        grupo(true);
    if (quantidade)
        grupo(false);
}

void TNFeW::GerarGrupoPISST(int i)
{
    const TPISST &p = NFe.Det.Items(i).Imposto.PISST;
    escreveContribuicaoST(
        {QStringLiteral("PISST"), QStringLiteral("R"), QStringLiteral("pPIS"), QStringLiteral("vPIS"),
         QStringLiteral("Alíquota do PIS (em percentual)"), QStringLiteral("Valor do PIS"),
         QStringLiteral("Grupo PIS outras operações"), QStringLiteral("indSomaPISST"),
         QStringLiteral("Indica se o valor do PIS ST compõe o valor total da NF-e"), p.vBc, p.pPis, p.qBCProd,
         p.vAliqProd, p.vPIS,
         p.indSomaPISST == TIndSomaPISST::ispNenhum ? QString() : IndSomaPISSTToStr(p.indSomaPISST)});
}

void TNFeW::GerarGrupoCOFINSST(int i)
{
    const TCOFINSST &c = NFe.Det.Items(i).Imposto.COFINSST;
    escreveContribuicaoST(
        {QStringLiteral("COFINSST"), QStringLiteral("T"), QStringLiteral("pCOFINS"),
         QStringLiteral("vCOFINS"), QStringLiteral("Alíquota da COFINS (em percentual)"),
         QStringLiteral("Valor do COFINS"), QStringLiteral("Grupo de COFINS Substituição Tributária"),
         QStringLiteral("indSomaCOFINSST"),
         QStringLiteral("Indica se o valor da COFINS ST compõe o valor total da NF-e"), c.vBC, c.pCOFINS,
         c.qBCProd, c.vAliqProd, c.vCOFINS,
         c.indSomaCOFINSST == TIndSomaCOFINSST::iscNenhum ? QString()
                                                          : IndSomaCOFINSSTToStr(c.indSomaCOFINSST)});
}

void TNFeW::GerarGrupoISSQN(int i)
{
    const TISSQN &s = NFe.Det.Items(i).Imposto.ISSQN;
    if (!(s.vBC > 0 || s.vAliq > 0 || s.vISSQN > 0 || s.cMunFG > 0 || !s.cListServ.isEmpty()))
        return;
    const bool v310 = FVersao >= 3.10;
    Gerador.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    wDec(T::tcDe2, QStringLiteral("U02"), QStringLiteral("vBC"), 1, 15, 1, s.vBC,
         QStringLiteral("Valor da Base de Cálculo do ISSQN"));
    wPerc(QStringLiteral("U03"), QStringLiteral("vAliq"), 1, s.vAliq, QStringLiteral("Alíquota"));
    wDec(T::tcDe2, QStringLiteral("U04"), QStringLiteral("vISSQN"), 1, 15, 1, s.vISSQN,
         QStringLiteral("Valor do Imposto sobre Serviço de Qualquer Natureza"));
    wInt(QStringLiteral("U05"), QStringLiteral("cMunFG"), 7, 7, 1, s.cMunFG,
         QStringLiteral("Código do Município FG"));
    validaMunicipio(QStringLiteral("U05"), QStringLiteral("cMunFG"), s.cMunFG,
                    QStringLiteral("Código do Município FG"));
    wStr(QStringLiteral("U06"), QStringLiteral("cListServ"), v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ,
         QStringLiteral("Lista Prestação de Serviços"));
    if (FVersao >= 2.00 && FVersao < 3.00)
        wStr(QStringLiteral("U07"), QStringLiteral("cSitTrib"), 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib),
             QStringLiteral("Código de Tributação do ISSQN"));
    if (v310) {
        wDec(T::tcDe2, QStringLiteral("U07"), QStringLiteral("vDeducao"), 1, 15, 0, s.vDeducao,
             QStringLiteral("Valor da Dedução"));
        wDec(T::tcDe2, QStringLiteral("U08"), QStringLiteral("vOutro"), 1, 15, 0, s.vOutro,
             QStringLiteral("Valor Outras Deduções"));
        wDec(T::tcDe2, QStringLiteral("U09"), QStringLiteral("vDescIncond"), 1, 15, 0, s.vDescIncond,
             QStringLiteral("Valor Desconto Incondicionado"));
        wDec(T::tcDe2, QStringLiteral("U10"), QStringLiteral("vDescCond"), 1, 15, 0, s.vDescCond,
             QStringLiteral("Valor Desconto Condicionado"));
        wDec(T::tcDe2, QStringLiteral("U12"), QStringLiteral("vISSRet"), 1, 15, 0, s.vISSRet,
             QStringLiteral("Valor Retenção ISS"));
        wStr(QStringLiteral("U13"), QStringLiteral("indISS"), 1, 1, 1, IndISSToStr(s.indISS),
             QStringLiteral("Indicador da Exigibilidade do ISS"));
        wStr(QStringLiteral("U14"), QStringLiteral("cServico"), 1, 20, 0, s.cServico,
             QStringLiteral("Código do Serviço"));
        wInt(QStringLiteral("U15"), QStringLiteral("cMun"), 1, 7, 0, s.cMun,
             QStringLiteral("Código IBGE do município"));
        wInt(QStringLiteral("U16"), QStringLiteral("cPais"), 1, 4, 0, s.cPais,
             QStringLiteral("Código do País"));
        wStr(QStringLiteral("U17"), QStringLiteral("nProcesso"), 1, 30, 0, s.nProcesso,
             QStringLiteral("Número do Processo"));
        wStr(QStringLiteral("U18"), QStringLiteral("indIncentivo"), 1, 1, 1,
             IndIncentivoToStr(s.indIncentivo), QStringLiteral("Indicador de Incentivo Fiscal"));
    }
    Gerador.wGrupo(QStringLiteral("/ISSQN"));
}

void TNFeW::GerarGrupoICMSUFDest(int i)
{
    const TICMSUFDest &u = NFe.Det.Items(i).Imposto.ICMSUFDest;
    Gerador.wGrupo(QStringLiteral("ICMSUFDest"), QStringLiteral("NA01"));
    wDec(T::tcDe2, QStringLiteral("NA03"), QStringLiteral("vBCUFDest"), 1, 15, 1, u.vBCUFDest,
         QStringLiteral("Valor da BC do ICMS na UF do destinatário"));
    if (FVersao >= 4.00)
        wDec(T::tcDe2, QStringLiteral("NA04"), QStringLiteral("vBCFCPUFDest"), 1, 15, 1, u.vBCFCPUFDest,
             QStringLiteral("Valor da BC do ICMS na UF do destinatário"));
    wPerc(QStringLiteral("NA05"), QStringLiteral("pFCPUFDest"), 1, u.pFCPUFDest,
          QStringLiteral("Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"));
    wPerc(QStringLiteral("NA07"), QStringLiteral("pICMSUFDest"), 1, u.pICMSUFDest,
          QStringLiteral("Alíquota interna da UF do destinatário"));
    wDec(T::tcDe2, QStringLiteral("NA09"), QStringLiteral("pICMSInter"), 1, 5, 1, u.pICMSInter,
         QStringLiteral("Alíquota interestadual das UF envolvidas"));
    wPerc(QStringLiteral("NA11"), QStringLiteral("pICMSInterPart"), 1, u.pICMSInterPart,
          QStringLiteral("Percentual provisório de partilha entre os Estados"));
    wDec(T::tcDe2, QStringLiteral("NA13"), QStringLiteral("vFCPUFDest"), 1, 15, 1, u.vFCPUFDest,
         QStringLiteral("Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
    wDec(T::tcDe2, QStringLiteral("NA15"), QStringLiteral("vICMSUFDest"), 1, 15, 1, u.vICMSUFDest,
         QStringLiteral("Valor do ICMS de partilha para a UF do destinatário"));
    wDec(T::tcDe2, QStringLiteral("NA17"), QStringLiteral("vICMSUFRemet"), 1, 15, 1, u.vICMSUFRemet,
         QStringLiteral("Valor do ICMS de partilha para a UF do remetente"));
    Gerador.wGrupo(QStringLiteral("/ICMSUFDest"));
}

void TNFeW::GerarGrupoImpostoDevol(int i)
{
    const TDetCollectionItem &det = NFe.Det.Items(i);
    Gerador.wGrupo(QStringLiteral("impostoDevol"), QStringLiteral("U50"));
    wDec(T::tcDe2, QStringLiteral("U51"), QStringLiteral("pDevol"), 1, 5, 1, det.pDevol,
         QStringLiteral("Percentual da Mercadoria Devolvida"));
    Gerador.wGrupo(QStringLiteral("IPI"), QStringLiteral("U60"));
    wDec(T::tcDe2, QStringLiteral("U61"), QStringLiteral("vIPIDevol"), 1, 15, 1, det.vIPIDevol,
         QStringLiteral("Valor do IPI Devolvido"));
    Gerador.wGrupo(QStringLiteral("/IPI"));
    Gerador.wGrupo(QStringLiteral("/impostoDevol"));
}

void TNFeW::GerarGrupoObsItem(int i)
{
    const TDetCollectionItem &det = NFe.Det.Items(i);
    if (det.obsCont.xTexto.isEmpty() && det.obsFisco.xTexto.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("obsItem"), QStringLiteral("VA01"));
    auto nota = [this](const TobsItem &o, const QString &grupo, const QString &idGrupo,
                       const QString &idCampo, const QString &idTexto) {
        if (o.xTexto.isEmpty())
            return;
        Gerador.wGrupo(grupo + QStringLiteral(" xCampo=\"") + EscapaXML(o.xCampo) + QLatin1Char('"'),
                       idGrupo);
        const QString campo = o.xCampo.trimmed();
        if (campo.size() > 20)
            alerta(idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                   QStringLiteral("Tamanho maior que o máximo permitido"));
        else if (campo.isEmpty())
            alerta(idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                   QStringLiteral("Nenhum valor informado"));
        wStr(idTexto, QStringLiteral("xTexto"), 1, 60, 1, o.xTexto, QStringLiteral("Conteúdo do Campo"));
        Gerador.wFimGrupo(grupo);
    };
    nota(det.obsCont, QStringLiteral("obsCont"), QStringLiteral("VA02"), QStringLiteral("VA03"),
         QStringLiteral("VA04"));
    nota(det.obsFisco, QStringLiteral("obsFisco"), QStringLiteral("VA05"), QStringLiteral("VA06"),
         QStringLiteral("VA07"));
    Gerador.wGrupo(QStringLiteral("/obsItem"));
}

} // namespace tavil::fiscal
