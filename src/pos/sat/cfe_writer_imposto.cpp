// The taxes, totals, payments, remarks and signature of the CF-e writer.
#include "fiscal/dfe/field_validators.h"
#include "pos/sat/cfe_writer.h"

namespace tavil::pos::fscCFe {

using fiscal::TfscCSOSNIcms;
using fiscal::TfscCSTIcms;
using platform::Currency;
using T = fiscal::TfscTipoCampo;

namespace {

const QString kMaximoOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

QString L(const char *s)
{
    return QString::fromUtf8(s);
}

bool positivo(Currency v)
{
    return v > Currency();
}

// Position of a PIS or COFINS code among the layouts' codes: the groups follow the same positions.
enum class GrupoPisCofins { Aliq, Qtde, NT, SN, Outr };

GrupoPisCofins grupoDe(int posicao)
{
    // Positions of pis01 … pis99 (cof01 … cof99 alike).
    if (posicao == 0 || posicao == 1 || posicao == 4)
        return GrupoPisCofins::Aliq;
    if (posicao == 2)
        return GrupoPisCofins::Qtde;
    if (posicao <= 8)
        return GrupoPisCofins::NT;
    if (posicao == 9)
        return GrupoPisCofins::SN;
    return GrupoPisCofins::Outr;
}

} // namespace

void TCFeW::gerarImposto(const TDetCollectionItem &det)
{
    const TImposto &imp = det.Imposto;
    Gerador.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    wDec(T::tcDe2, QStringLiteral("M02"), QStringLiteral("vItem12741"), 3, 15, 0, imp.vItem12741,
         L("Valor aproximado dos tributos do Produto ou serviço – Lei 12741/12"));
    if (imp.ISSQN.cNatOp <= 0)
        gerarICMS(imp.ICMS);
    else
        gerarISSQN(imp.ISSQN);
    gerarPIS(imp.PIS);
    gerarPISST(imp.PISST);
    gerarCOFINS(imp.COFINS);
    gerarCOFINSST(imp.COFINSST);
    Gerador.wGrupo(QStringLiteral("/imposto"));
}

void TCFeW::gerarICMS(const TICMS &icms)
{
    const bool full = !ApenasTagsAplicacao;
    auto orig = [&] {
        wStr(QStringLiteral("N06"), QStringLiteral("Orig"), 1, 1, 1, fiscal::OrigemMercadoriaToStr(icms.orig),
             L("Origem da mercadoria"));
    };
    auto cst = [&] {
        wStr(QStringLiteral("N07"), QStringLiteral("CST"), 2, 2, 1, fiscal::CSTIcmsToStr(icms.CST),
             L("Código da situação tributária"));
    };
    auto csosn = [&] {
        wStr(QStringLiteral("N10"), QStringLiteral("CSOSN"), 3, 3, 1, fiscal::CSOSNIcmsToStr(icms.CSOSN),
             L("Código de Situação da Operação – Simples Nacional"));
    };
    auto valores = [&] {
        wDec(T::tcDe2, QStringLiteral("N08"), QStringLiteral("pICMS"), 3, 5, 1, icms.pICMS,
             L("Alíquota do imposto"));
        if (full)
            wDec(T::tcDe2, QStringLiteral("N09"), QStringLiteral("vICMS"), 3, 15, 1, icms.vICMS,
                 L("Valor do ICMS"));
    };
    auto grupo = [&](const QString &nome, auto corpo) {
        Gerador.wGrupo(nome);
        corpo();
        Gerador.wGrupo(QLatin1Char('/') + nome);
    };

    Gerador.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    if (CFe.Emit.cRegTrib == TfscRegTrib::RTRegimeNormal) {
        switch (icms.CST) {
        case TfscCSTIcms::cst00:
        case TfscCSTIcms::cst20:
        case TfscCSTIcms::cst90:
        case TfscCSTIcms::cst01:
        case TfscCSTIcms::cst12:
        case TfscCSTIcms::cst13:
        case TfscCSTIcms::cst14:
        case TfscCSTIcms::cst21:
        case TfscCSTIcms::cst72:
        case TfscCSTIcms::cst73:
        case TfscCSTIcms::cst74:
            grupo(QStringLiteral("ICMS00"), [&] {
                orig();
                cst();
                valores();
            });
            break;
        case TfscCSTIcms::cst30:
        case TfscCSTIcms::cst40:
        case TfscCSTIcms::cst41:
        case TfscCSTIcms::cst50:
        case TfscCSTIcms::cst60:
        case TfscCSTIcms::cst61:
            grupo(QStringLiteral("ICMS40"), [&] {
                orig();
                cst();
            });
            break;
        default:
            break;
        }
    } else {
        switch (icms.CSOSN) {
        case TfscCSOSNIcms::csosn102:
        case TfscCSOSNIcms::csosn300:
        case TfscCSOSNIcms::csosn400:
        case TfscCSOSNIcms::csosn500:
            grupo(QStringLiteral("ICMSSN102"), [&] {
                orig();
                csosn();
            });
            break;
        case TfscCSOSNIcms::csosn900:
            grupo(QStringLiteral("ICMSSN900"), [&] {
                orig();
                csosn();
                valores();
            });
            break;
        default:
            break;
        }
    }
    Gerador.wGrupo(QStringLiteral("/ICMS"));
}

void TCFeW::gerarISSQN(const TISSQN &s)
{
    if (!positivo(s.vDeducISSQN) && !positivo(s.vBC) && !positivo(s.vAliq) && !positivo(s.vISSQN))
        return;
    const bool full = !ApenasTagsAplicacao;
    Gerador.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    wDec(T::tcDe2, QStringLiteral("U02"), QStringLiteral("vDeducISSQN"), 3, 15, 1, s.vDeducISSQN,
         L("Valor das deduções para ISSQN"));
    if (full)
        wDec(T::tcDe2, QStringLiteral("U03"), QStringLiteral("vBC"), 3, 15, 1, s.vBC,
             L("Valor da Base de Cálculo do ISSQN"));
    wDec(T::tcDe2, QStringLiteral("U04"), QStringLiteral("vAliq"), 5, 5, 1, s.vAliq, L("Alíquota"));
    if (full)
        wDec(T::tcDe2, QStringLiteral("U05"), QStringLiteral("vISSQN"), 3, 15, 1, s.vISSQN,
             L("Valor do Imposto sobre Serviço de Qualquer Natureza"));
    wInt(QStringLiteral("U06"), QStringLiteral("cMunFG"), 7, 7, 0, s.cMunFG, L("Código do Município FG"));
    if (!fiscal::CodigoMunicipioValido(s.cMunFG)) // an absent code is no municipality either
        Gerador.wAlerta(QStringLiteral("U06"), QStringLiteral("cMunFG"), L("Código do Município FG"),
                        L("Conteúdo inválido"));
    wStr(QStringLiteral("U07"), QStringLiteral("cListServ"), 5, 5, 0, s.cListServ,
         L("Lista Prestação de Serviços"));
    if (Opcoes.ValidarListaServicos && !s.cListServ.trimmed().isEmpty() &&
        !fiscal::CodigoListaServicoValido(SomenteDigitosCFe(s.cListServ).toInt()))
        Gerador.wAlerta(QStringLiteral("U07"), QStringLiteral("cListServ"), L("Lista Prestação de Serviços"),
                        L("Conteúdo inválido"));
    wStr(QStringLiteral("U08"), QStringLiteral("cServTribMun"), 20, 20, 0, s.cServTribMun,
         L("Codigo de tributação pelo ISSQN do municipio"));
    Gerador.wCampo(T::tcInt, QStringLiteral("U09"), QStringLiteral("cNatOp"), 2, 2, 1, QVariant(s.cNatOp),
                   L("Natureza da Operação de ISSQN"));
    wStr(QStringLiteral("U10"), QStringLiteral("indIncFisc"), 1, 1, 1,
         fiscal::IndIncentivoToStr(s.indIncFisc), L("Indicador de Incentivo Fiscal do ISSQN"));
    Gerador.wGrupo(QStringLiteral("/ISSQN"));
}

void TCFeW::gerarPIS(const TPIS &pis)
{
    const bool full = !ApenasTagsAplicacao;
    auto cst = [&] {
        wStr(QStringLiteral("Q07"), QStringLiteral("CST"), 2, 2, 1, fiscal::CstPisToStr(pis.CST),
             L("Código da situação tributária"));
    };
    auto vbc = [&] {
        wDec(T::tcDe2, QStringLiteral("Q08"), QStringLiteral("vBC"), 3, 15, 1, pis.vBC,
             L("Valor da BC do ICMS"));
        wDec(T::tcDe4, QStringLiteral("Q09"), QStringLiteral("pPIS"), 5, 5, 1, pis.pPIS,
             L("Alíquota do PIS (em percentual)"));
    };
    auto qtde = [&](int minQ) {
        wDec(T::tcDe4, QStringLiteral("Q11"), QStringLiteral("qBCProd"), minQ, 16, 1, pis.qBCProd,
             L("BC da CIDE"));
        wDec(T::tcDe4, QStringLiteral("Q12"), QStringLiteral("vAliqProd"), 5, 15, 1, pis.vAliqProd,
             L("Valor da alíquota (em reais)"));
    };
    auto vpis = [&](int min) {
        if (full)
            wDec(T::tcDe2, QStringLiteral("Q10"), QStringLiteral("vPIS"), min, 15, 1, pis.vPIS,
                 L("Valor do PIS"));
    };
    Gerador.wGrupo(QStringLiteral("PIS"), QStringLiteral("Q01"));
    switch (grupoDe(int(pis.CST))) {
    case GrupoPisCofins::Aliq:
        Gerador.wGrupo(QStringLiteral("PISAliq"), QStringLiteral("Q02"));
        cst();
        vbc();
        vpis(1);
        Gerador.wGrupo(QStringLiteral("/PISAliq"));
        break;
    case GrupoPisCofins::Qtde:
        Gerador.wGrupo(QStringLiteral("PISQtde"), QStringLiteral("Q03"));
        cst();
        qtde(1);
        vpis(3);
        Gerador.wGrupo(QStringLiteral("/PISQtde"));
        break;
    case GrupoPisCofins::NT:
        Gerador.wGrupo(QStringLiteral("PISNT"), QStringLiteral("Q04"));
        cst();
        Gerador.wGrupo(QStringLiteral("/PISNT"));
        break;
    case GrupoPisCofins::SN:
        Gerador.wGrupo(QStringLiteral("PISSN"), QStringLiteral("Q05"));
        cst();
        Gerador.wGrupo(QStringLiteral("/PISSN"));
        break;
    case GrupoPisCofins::Outr: {
        const bool porQtde = positivo(pis.qBCProd + pis.vAliqProd);
        if (porQtde && positivo(pis.vBC + pis.pPIS))
            Gerador.wAlerta(QStringLiteral("Q06"), QStringLiteral("PISOutr"), L("Grupo PIS outras operações"),
                            L("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
                              "<qBCProd> e <vAliqProd>"));
        Gerador.wGrupo(QStringLiteral("PISOutr"), QStringLiteral("Q06"));
        cst();
        if (porQtde)
            qtde(5);
        else
            vbc();
        vpis(3);
        Gerador.wGrupo(QStringLiteral("/PISOutr"));
        break;
    }
    }
    Gerador.wGrupo(QStringLiteral("/PIS"));
}

void TCFeW::gerarPISST(const TPISST &p)
{
    if (!positivo(p.vBc) && !positivo(p.pPis) && !positivo(p.qBCProd) && !positivo(p.vAliqProd) &&
        !positivo(p.vPIS))
        return;
    Gerador.wGrupo(QStringLiteral("PISST"), QStringLiteral("R01"));
    if (!positivo(p.qBCProd + p.vAliqProd)) {
        wDec(T::tcDe2, QStringLiteral("R02"), QStringLiteral("vBC"), 3, 15, 0, p.vBc,
             L("Valor da BC do ICMS"));
        wDec(T::tcDe4, QStringLiteral("R03"), QStringLiteral("pPIS"), 5, 5, 0, p.pPis,
             L("Alíquota do PIS (em percentual)"));
    } else {
        wDec(T::tcDe4, QStringLiteral("R04"), QStringLiteral("qBCProd"), 5, 16, 0, p.qBCProd,
             L("BC da CIDE"));
        wDec(T::tcDe4, QStringLiteral("R05"), QStringLiteral("vAliqProd"), 5, 15, 0, p.vAliqProd,
             L("Valor da alíquota (em reais)"));
    }
    if (!ApenasTagsAplicacao)
        wDec(T::tcDe2, QStringLiteral("R06"), QStringLiteral("vPIS"), 3, 15, 1, p.vPIS, L("Valor do PIS"));
    Gerador.wGrupo(QStringLiteral("/PISST"));
}

void TCFeW::gerarCOFINS(const TCOFINS &c)
{
    const bool full = !ApenasTagsAplicacao;
    auto cst = [&] {
        wStr(QStringLiteral("S07"), QStringLiteral("CST"), 2, 2, 1, fiscal::CstCofinsToStr(c.CST),
             L("Código da situação tributária"));
    };
    auto vbc = [&] {
        wDec(T::tcDe2, QStringLiteral("S08"), QStringLiteral("vBC"), 3, 15, 1, c.vBC,
             L("Valor da BC do ICMS"));
        wDec(T::tcDe4, QStringLiteral("S09"), QStringLiteral("pCOFINS"), 5, 5, 1, c.pCOFINS,
             L("Alíquota da COFINS (em percentual)"));
    };
    auto qtde = [&] {
        wDec(T::tcDe4, QStringLiteral("S11"), QStringLiteral("qBCProd"), 5, 16, 1, c.qBCProd,
             L("BC da CIDE"));
        wDec(T::tcDe4, QStringLiteral("S12"), QStringLiteral("vAliqProd"), 5, 15, 1, c.vAliqProd,
             L("Valor da alíquota (em reais)"));
    };
    auto vcofins = [&] {
        if (full)
            wDec(T::tcDe2, QStringLiteral("S10"), QStringLiteral("vCOFINS"), 3, 15, 1, c.vCOFINS,
                 L("Valor do COFINS"));
    };
    Gerador.wGrupo(QStringLiteral("COFINS"), QStringLiteral("S01"));
    switch (grupoDe(int(c.CST))) {
    case GrupoPisCofins::Aliq:
        Gerador.wGrupo(QStringLiteral("COFINSAliq"), QStringLiteral("S02"));
        cst();
        vbc();
        vcofins();
        Gerador.wGrupo(QStringLiteral("/COFINSAliq"));
        break;
    case GrupoPisCofins::Qtde:
        Gerador.wGrupo(QStringLiteral("COFINSQtde"), QStringLiteral("S03"));
        cst();
        qtde();
        vcofins();
        Gerador.wGrupo(QStringLiteral("/COFINSQtde"));
        break;
    case GrupoPisCofins::NT:
        Gerador.wGrupo(QStringLiteral("COFINSNT"), QStringLiteral("S04"));
        cst();
        Gerador.wGrupo(QStringLiteral("/COFINSNT"));
        break;
    case GrupoPisCofins::SN:
        Gerador.wGrupo(QStringLiteral("COFINSSN"), QStringLiteral("S05"));
        cst();
        Gerador.wGrupo(QStringLiteral("/COFINSSN"));
        break;
    case GrupoPisCofins::Outr: {
        const bool porQtde = positivo(c.qBCProd + c.vAliqProd);
        if (porQtde && positivo(c.vBC + c.pCOFINS))
            Gerador.wAlerta(QStringLiteral("S06"), QStringLiteral("COFINSOutr"),
                            L("Grupo PIS outras operações"),
                            L("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG "
                              "<qBCProd> e <vAliqProd>"));
        Gerador.wGrupo(QStringLiteral("COFINSOutr"), QStringLiteral("S06"));
        cst();
        if (porQtde)
            qtde();
        else
            vbc();
        vcofins();
        Gerador.wGrupo(QStringLiteral("/COFINSOutr"));
        break;
    }
    }
    Gerador.wGrupo(QStringLiteral("/COFINS"));
}

void TCFeW::gerarCOFINSST(const TCOFINSST &c)
{
    if (!positivo(c.vBC) && !positivo(c.pCOFINS) && !positivo(c.qBCProd) && !positivo(c.vAliqProd) &&
        !positivo(c.vCOFINS))
        return;
    Gerador.wGrupo(QStringLiteral("COFINSST"), QStringLiteral("T01"));
    if (!positivo(c.qBCProd + c.vAliqProd)) {
        wDec(T::tcDe2, QStringLiteral("T02"), QStringLiteral("vBC"), 3, 15, 0, c.vBC,
             L("Valor da BC do ICMS"));
        wDec(T::tcDe4, QStringLiteral("T03"), QStringLiteral("pCOFINS"), 5, 5, 0, c.pCOFINS,
             L("Alíquota da COFINS (em percentual)"));
    } else {
        wDec(T::tcDe4, QStringLiteral("T04"), QStringLiteral("qBCProd"), 4, 16, 0, c.qBCProd,
             L("BC da CIDE"));
        wDec(T::tcDe4, QStringLiteral("T05"), QStringLiteral("vAliqProd"), 4, 15, 0, c.vAliqProd,
             L("Valor da alíquota (em reais)"));
    }
    if (!ApenasTagsAplicacao)
        wDec(T::tcDe2, QStringLiteral("T06"), QStringLiteral("vCOFINS"), 1, 15, 0, c.vCOFINS,
             L("Valor do COFINS"));
    Gerador.wGrupo(QStringLiteral("/COFINSST"));
}

void TCFeW::gerarTotal()
{
    const TTotal &t = CFe.Total;
    const bool full = !ApenasTagsAplicacao;
    Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    if (full) {
        const TICMSTot &i = t.ICMSTot;
        if (positivo(i.vICMS) || positivo(i.vProd) || positivo(i.vDesc) || positivo(i.vPIS) ||
            positivo(i.vCOFINS) || positivo(i.vPISST) || positivo(i.vCOFINSST) || positivo(i.vOutro)) {
            Gerador.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
            const std::pair<const char *, std::pair<Currency, const char *>> campos[] = {
                {"vICMS", {i.vICMS, "Valor do ICMS"}},
                {"vProd", {i.vProd, "Valor Total Bruto dos Produtos ou Serviços"}},
                {"vDesc", {i.vDesc, "Valor do desconto"}},
                {"vPIS", {i.vPIS, "Valor do PIS"}},
                {"vCOFINS", {i.vCOFINS, "Valor do COFINS"}},
                {"vPISST", {i.vPISST, "Valor do PIS ST"}},
                {"vCOFINSST", {i.vCOFINSST, "Valor do COFINS ST"}},
                {"vOutro", {i.vOutro, "Outras Despesas Acessórias"}}};
            int n = 3;
            for (const auto &c : campos)
                wDec(T::tcDe2, QStringLiteral("W%1").arg(n++, 2, 10, QLatin1Char('0')),
                     QString::fromLatin1(c.first), 3, 15, 1, c.second.first, L(c.second.second));
            Gerador.wGrupo(QStringLiteral("/ICMSTot"));
        }
        wDec(T::tcDe2, QStringLiteral("W11"), QStringLiteral("vCFe"), 3, 15, 1, t.vCFe,
             L("Valor Total do CF-e"));
        const TISSQNtot &s = t.ISSQNtot;
        if (positivo(s.vBC) || positivo(s.vISS) || positivo(s.vPIS) || positivo(s.vCOFINS) ||
            positivo(s.vPISST) || positivo(s.vCOFINSST)) {
            Gerador.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W12"));
            const std::pair<const char *, std::pair<Currency, const char *>> campos[] = {
                {"vBC", {s.vBC, "Valor da BC do ICMS"}},
                {"vISS", {s.vISS, "Valor do Imposto sobre Serviço"}},
                {"vPIS", {s.vPIS, "Valor do PIS"}},
                {"vCOFINS", {s.vCOFINS, "Valor do COFINS"}},
                {"vPISST", {s.vPISST, "Valor do PIS ST"}},
                {"vCOFINSST", {s.vCOFINSST, "Valor do COFINS ST"}}};
            int n = 13;
            for (const auto &c : campos)
                wDec(T::tcDe2, QStringLiteral("W%1").arg(n++), QString::fromLatin1(c.first), 3, 15, 1,
                     c.second.first, L(c.second.second));
            Gerador.wGrupo(QStringLiteral("/ISSQNtot"));
        }
    }
    const TDescAcrEntr &d = t.DescAcrEntr;
    if (positivo(d.vDescSubtot) || positivo(d.vAcresSubtot)) {
        Gerador.wGrupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
        wDec(T::tcDe2, QStringLiteral("W20"), QStringLiteral("vDescSubtot"), 3, 15, 0, d.vDescSubtot,
             L("Valor de Desconto sobre Subtotal"));
        wDec(T::tcDe2, QStringLiteral("W21"), QStringLiteral("vAcresSubtot"), 3, 15, 0, d.vAcresSubtot,
             L("Valor de Acréscimo sobre Subtotal"));
        Gerador.wGrupo(QStringLiteral("/DescAcrEntr"));
    }
    wDec(T::tcDe2, QStringLiteral("W22"), QStringLiteral("vCFeLei12741"), 3, 15, 1, t.vCFeLei12741,
         L("Valor aproximado dos tributos do CFe-SAT – Lei 12741/12."));
    Gerador.wGrupo(QStringLiteral("/total"));
}

void TCFeW::gerarPgto()
{
    Gerador.wGrupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
    if (CFe.Pagto.Count() > 10)
        Gerador.wAlerta(QStringLiteral("WA02"), QStringLiteral("MP"),
                        L("Grupo de informações sobre Pagamento do CFe"),
                        kMaximoOcorrencias + QStringLiteral("10"));
    for (const TMPCollectionItem &mp : CFe.Pagto) {
        Gerador.wGrupo(QStringLiteral("MP"), QStringLiteral("WA02"));
        wStr(QStringLiteral("WA03"), QStringLiteral("cMP"), 2, 2, 0, CodigoMPToStr(mp.cMP),
             L("Código do Meio de Pagamento"));
        wDec(T::tcDe2, QStringLiteral("WA04"), QStringLiteral("vMP"), 3, 15, 1, mp.vMP,
             L("Valor do Meio de Pagamento"));
        wInt(QStringLiteral("WA05"), QStringLiteral("cAdmC"), 3, 3, 0, mp.cAdmC,
             L("Credenciadora de cartão de débito ou crédito"));
        if (desde(9))
            wStr(QStringLiteral("WA07"), QStringLiteral("cAut"), 1, 20, 0, mp.cAut,
                 L("Número da Autorização"));
        Gerador.wGrupo(QStringLiteral("/MP"));
    }
    if (!ApenasTagsAplicacao)
        wDec(T::tcDe2, QStringLiteral("WA06"), QStringLiteral("vTroco"), 3, 15, 1, CFe.Pagto.vTroco,
             L("Valor do troco"));
    Gerador.wGrupo(QStringLiteral("/pgto"));
}

void TCFeW::gerarInfAdic()
{
    const TInfAdic &a = CFe.InfAdic;
    if (a.infCpl.trimmed().isEmpty() && a.obsFisco.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
    const bool espacos = Gerador.Opcoes.RetirarEspacos;
    Gerador.Opcoes.RetirarEspacos = false;
    try {
        wStr(QStringLiteral("Z02"), QStringLiteral("infCpl"), 1, 5000, 0, a.infCpl,
             L("Informações complementares de interesse do Contribuinte"));
    } catch (...) {
        Gerador.Opcoes.RetirarEspacos = espacos;
        throw;
    }
    Gerador.Opcoes.RetirarEspacos = espacos;
    if (!desde(8) && !ApenasTagsAplicacao)
        gerarObsFisco(a.obsFisco, QStringLiteral("Z03"), QStringLiteral("Z04"), QStringLiteral("Z05"));
    Gerador.wGrupo(QStringLiteral("/infAdic"));
}

void TCFeW::gerarObsFisco(const TobsFiscoCollection &obs, const QString &id1, const QString &id2,
                          const QString &id3)
{
    if (obs.Count() > 10)
        Gerador.wAlerta(id1, QStringLiteral("obsFisco"), L("Observações de interesse do Fisco"),
                        kMaximoOcorrencias + QStringLiteral("10"));
    for (const TobsFiscoCollectionItem &o : obs) {
        const QString campo = o.xCampo.trimmed();
        Gerador.wGrupo(QStringLiteral("obsFisco xCampo=\"%1\"").arg(fiscal::EscapaXML(campo)), id2);
        if (campo.size() > 20)
            Gerador.wAlerta(id2, QStringLiteral("xCampo"), L("Identificação do Campo"),
                            L("Tamanho maior que o máximo permitido"));
        else if (campo.isEmpty())
            Gerador.wAlerta(id2, QStringLiteral("xCampo"), L("Identificação do Campo"),
                            L("Nenhum valor informado"));
        wStr(id3, QStringLiteral("xTexto"), 1, 60, 1, o.xTexto, L("Conteúdo do Campo"));
        Gerador.wGrupo(QStringLiteral("/obsFisco"));
    }
}

void TCFeW::gerarAssinatura()
{
    GeraAssinaturaCFe(CFe.signature, Gerador, Opcoes.GerarTagAssinatura, CFe.infCFe.ID);
}

void GeraAssinaturaCFe(fiscal::TSignature &s, fiscal::TGerador &gerador, fiscal::TfscTagAssinatura opcao,
                       const QString &chave)
{
    const bool algum =
        !s.DigestValue.isEmpty() || !s.SignatureValue.isEmpty() || !s.X509Certificate.isEmpty();
    const bool todos =
        !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    bool gera = false;
    switch (opcao) {
    case fiscal::TfscTagAssinatura::taSempre:
        gera = true;
        break;
    case fiscal::TfscTagAssinatura::taNunca:
        gera = false;
        break;
    case fiscal::TfscTagAssinatura::taSomenteSeAssinada:
        gera = todos;
        break;
    case fiscal::TfscTagAssinatura::taSomenteParaNaoAssinada:
        gera = !algum;
        break;
    }
    if (!gera)
        return;
    const QString digitos = SomenteDigitosCFe(chave);
    s.URI = digitos.isEmpty() ? QString() : QStringLiteral("#CFe") + digitos;
    s.Gerador.Opcoes.IdentarXML = gerador.Opcoes.IdentarXML;
    s.GerarXML();
    gerador.wTexto(s.Gerador.ArquivoFormatoXML);
}

} // namespace tavil::pos::fscCFe
