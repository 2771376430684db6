/*
 * Moves the taxes of one item between a TImposto and INI sections that carry the item number.
 * lerImpostos and escreverImpostos build the section names and pass each tax to its own pair of
 * functions. Most readers first test a key and leave the structure untouched when it is absent,
 * and several writers skip a tax whose base or code is not filled. ICMS decimals are driven by
 * tables of member pointers, while PIS, COFINS and their substitution variants share code through
 * small structs of references.
 */
#include "fiscal/nfe/ini/nfe_ini_internal.h"

// NF-e INI document: the taxes of one item (ICMS, ICMS for the destination state, IPI, import tax,
// PIS, PIS-ST, COFINS, COFINS-ST and ISSQN), one section each named after the tax and the item number.
namespace tavil::fiscal::ini {

namespace {

// One ICMS field in the section: its keys (the layout's name first) and its place in the group.
struct CampoICMS
{
    // Used in both directions, whereas antiga serves reading only and is null where there is no
    // second key.
    const char *chave;
    const char *antiga;
    Currency TICMS::*campo;
};

// Decimal fields of the ICMS section, in the writer's order within their runs.
constexpr CampoICMS kBaseICMS[] = {
    {"pRedBC", "PercentualReducao", &TICMS::pRedBC},
};
// The decimals are split into several tables because coded or text fields sit between the runs:
// cBenefRBC comes before this one and modBCST after it. A new decimal goes into the run where it
// should be written, and both directions pick it up.
constexpr CampoICMS kValoresICMS[] = {
    {"vBC", "ValorBase", &TICMS::vBC},       {"pICMS", "Aliquota", &TICMS::pICMS},
    {"vICMS", "Valor", &TICMS::vICMS},       {"vBCFCP", "ValorBaseFCP", &TICMS::vBCFCP},
    {"pFCP", "PercentualFCP", &TICMS::pFCP}, {"vFCP", "ValorFCP", &TICMS::vFCP},
};
constexpr CampoICMS kValoresST[] = {
    {"pMVAST", "PercentualMargemST", &TICMS::pMVAST}, {"pRedBCST", "PercentualReducaoST", &TICMS::pRedBCST},
    {"vBCST", "ValorBaseST", &TICMS::vBCST},          {"pICMSST", "AliquotaST", &TICMS::pICMSST},
    {"vICMSST", "ValorST", &TICMS::vICMSST},          {"vBCFCPST", "ValorBaseFCPST", &TICMS::vBCFCPST},
    {"pFCPST", "PercentualFCPST", &TICMS::pFCPST},    {"vFCPST", "ValorFCPST", &TICMS::vFCPST},
};
constexpr CampoICMS kRetidoST[] = {
    {"pBCOp", nullptr, &TICMS::pBCOp},
    {"vBCSTRet", nullptr, &TICMS::vBCSTRet},
    {"pST", nullptr, &TICMS::pST},
    {"vICMSSTRet", nullptr, &TICMS::vICMSSTRet},
    {"vBCFCPSTRet", "ValorBaseFCPSTRes", &TICMS::vBCFCPSTRet},
    {"pFCPSTRet", "PercentualFCPSTRet", &TICMS::pFCPSTRet},
    {"vFCPSTRet", "ValorFCPSTRet", &TICMS::vFCPSTRet},
};
constexpr CampoICMS kDesoneracao[] = {
    {"pCredSN", nullptr, &TICMS::pCredSN},
    {"vCredICMSSN", nullptr, &TICMS::vCredICMSSN},
    {"vBCSTDest", nullptr, &TICMS::vBCSTDest},
    {"vICMSSTDest", nullptr, &TICMS::vICMSSTDest},
    {"vICMSDeson", nullptr, &TICMS::vICMSDeson},
    {"vICMSOp", nullptr, &TICMS::vICMSOp},
    {"pDif", nullptr, &TICMS::pDif},
    {"vICMSDif", nullptr, &TICMS::vICMSDif},
    {"pRedBCEfet", nullptr, &TICMS::pRedBCEfet},
    {"vBCEfet", nullptr, &TICMS::vBCEfet},
    {"pICMSEfet", nullptr, &TICMS::pICMSEfet},
    {"vICMSEfet", nullptr, &TICMS::vICMSEfet},
    {"vICMSSubstituto", nullptr, &TICMS::vICMSSubstituto},
    {"vICMSSTDeson", nullptr, &TICMS::vICMSSTDeson},
};
// Separate from kDesoneracao because motDesICMSST is handled between the two, and from
// kMonofasicoFim because motRedAdRem follows this run.
constexpr CampoICMS kMonofasico[] = {
    {"pFCPDif", nullptr, &TICMS::pFCPDif},
    {"vFCPDif", nullptr, &TICMS::vFCPDif},
    {"vFCPEfet", nullptr, &TICMS::vFCPEfet},
    {"adRemICMS", nullptr, &TICMS::adRemICMS},
    {"vICMSMono", nullptr, &TICMS::vICMSMono},
    {"adRemICMSReten", nullptr, &TICMS::adRemICMSReten},
    {"vICMSMonoReten", nullptr, &TICMS::vICMSMonoReten},
    {"vICMSMonoDif", nullptr, &TICMS::vICMSMonoDif},
    {"adRemICMSRet", nullptr, &TICMS::adRemICMSRet},
    {"vICMSMonoRet", nullptr, &TICMS::vICMSMonoRet},
    {"qBCMono", nullptr, &TICMS::qBCMono},
    {"qBCMonoReten", nullptr, &TICMS::qBCMonoReten},
    {"pRedAdRem", nullptr, &TICMS::pRedAdRem},
};
constexpr CampoICMS kMonofasicoFim[] = {
    {"qBCMonoRet", nullptr, &TICMS::qBCMonoRet},
    {"vICMSMonoOp", nullptr, &TICMS::vICMSMonoOp},
};

// Taking the table by reference to an array lets the compiler deduce its length, so tables of 1
// row (kBaseICMS) and 14 rows (kDesoneracao) use the same loop with no size passed by hand.
template <std::size_t N>
void lerCampos(const Leitor &l, const QString &s, const CampoICMS (&campos)[N], TICMS &icms)
{
    for (const CampoICMS &c : campos) {
        // A null antiga must not enter the key list, hence the two calls. pICMS is looked up as
        // pICMS or Aliquota, vICMSDeson only under its own name.
        const Currency valor = c.antiga ? l.dec(s, {c.chave, c.antiga}) : l.dec(s, {c.chave});
        icms.*c.campo = valor;
    }
}

// Mirror of lerCampos that uses the first key only; rows are written in table order.
template <std::size_t N>
void escreverCampos(Escritor &e, const QString &s, const CampoICMS (&campos)[N], const TICMS &icms)
{
    for (const CampoICMS &c : campos)
        e.dec(s, c.chave, icms.*c.campo);
}

// Fills the ICMS group only when the section names a tax situation, by CST or by CSOSN. The runs
// follow the same sequence as in escreverICMS, which makes the two easy to compare side by side.
void lerICMS(const Leitor &l, const QString &s, TICMS &icms)
{
    // codigo only decides whether to go on; the situations are converted further down. "FIM" is
    // the fallback for a missing key. With just CSOSN=102 the first lookup gives "FIM", the second
    // gives "102", and reading continues.
    QString codigo = l.str(s, {"CST"}, QStringLiteral("FIM"));
    if (codigo.isEmpty() || codigo == QLatin1String("FIM"))
        codigo = l.str(s, {"CSOSN"}, QStringLiteral("FIM"));
    // Neither code was found, so icms keeps the values it came with.
    if (codigo.isEmpty() || codigo == QLatin1String("FIM"))
        return;
    icms.orig = l.codigo(StrToOrigemMercadoria, s, {"orig", "Origem"}, QStringLiteral("0"));
    icms.CST = l.codigo(StrToCSTIcms, s, {"CST"}, QStringLiteral("00"));
    icms.CSOSN = l.codigo(StrToCSOSNIcms, s, {"CSOSN"}, QString());
    icms.modBC = l.codigo(StrToDeterminacaoBaseIcms, s, {"modBC", "Modalidade"}, QStringLiteral("0"));
    lerCampos(l, s, kBaseICMS, icms);
    icms.cBenefRBC = l.str(s, {"cBenefRBC"});
    lerCampos(l, s, kValoresICMS, icms);
    icms.modBCST = l.codigo(StrToDeterminacaoBaseIcmsST, s, {"modBCST", "ModalidadeST"}, QStringLiteral("0"));
    lerCampos(l, s, kValoresST, icms);
    icms.UFST = l.str(s, {"UFST"});
    lerCampos(l, s, kRetidoST, icms);
    icms.motDesICMS = l.codigo(StrToMotivoDesoneracaoICMS, s, {"motDesICMS"}, QStringLiteral("0"));
    lerCampos(l, s, kDesoneracao, icms);
    icms.motDesICMSST = l.codigo(StrToMotivoDesoneracaoICMS, s, {"motDesICMSST"}, QStringLiteral("0"));
    lerCampos(l, s, kMonofasico, icms);
    icms.motRedAdRem = l.codigo(StrToMotRedAdRem, s, {"motRedAdRem"}, QStringLiteral("0"));
    lerCampos(l, s, kMonofasicoFim, icms);
    icms.indDeduzDeson = l.codigo(StrToIndicadorEx, s, {"indDeduzDeson"}, QString());
}

// The situations that share their layout code with another (ICMS sharing between states, ICMS passed
// on, ICMS due to another state) are written with the code the reader takes back for them, so that
// they keep their own group.
QString codigoCST(TfscCSTIcms cst)
{
    // The texts returned here have to be ones StrToCSTIcms accepts, because lerICMS converts the
    // key with it. A further situation that shares its code with another needs its own case;
    // otherwise it falls to the default and is read back as the other one.
    switch (cst) {
    case TfscCSTIcms::cstPart10:
        return QStringLiteral("10part");
    case TfscCSTIcms::cstPart90:
        return QStringLiteral("90part");
    case TfscCSTIcms::cstRep41:
        return QStringLiteral("41rep");
    case TfscCSTIcms::cstRep60:
        return QStringLiteral("60rep");
    case TfscCSTIcms::cstICMSOutraUF:
        return QStringLiteral("91");
    default:
        return CSTIcmsToStr(cst);
    }
}

// Writes the group without any condition, so each item goes through here whatever its situation.
// CST goes through codigoCST instead of the plain converter to keep the shared codes apart.
void escreverICMS(Escritor &e, const QString &s, const TICMS &icms)
{
    e.codigo(OrigemMercadoriaToStr, s, "orig", icms.orig);
    e.str(s, "CST", codigoCST(icms.CST));
    e.codigo(CSOSNIcmsToStr, s, "CSOSN", icms.CSOSN);
    e.codigo(DeterminacaoBaseIcmsToStr, s, "modBC", icms.modBC);
    escreverCampos(e, s, kBaseICMS, icms);
    e.str(s, "cBenefRBC", icms.cBenefRBC);
    escreverCampos(e, s, kValoresICMS, icms);
    e.codigo(DeterminacaoBaseIcmsSTToStr, s, "modBCST", icms.modBCST);
    escreverCampos(e, s, kValoresST, icms);
    e.str(s, "UFST", icms.UFST);
    escreverCampos(e, s, kRetidoST, icms);
    e.codigo(MotivoDesoneracaoICMSToStr, s, "motDesICMS", icms.motDesICMS);
    escreverCampos(e, s, kDesoneracao, icms);
    e.codigo(MotivoDesoneracaoICMSToStr, s, "motDesICMSST", icms.motDesICMSST);
    escreverCampos(e, s, kMonofasico, icms);
    e.codigo(MotRedAdRemToStr, s, "motRedAdRem", icms.motRedAdRem);
    escreverCampos(e, s, kMonofasicoFim, icms);
    e.codigo(IndicadorExToStr, s, "indDeduzDeson", icms.indDeduzDeson);
}

// The base for the destination state stands for the whole group: without it the rates and values
// in the section are ignored and u is unchanged.
void lerICMSUFDest(const Leitor &l, const QString &s, TICMSUFDest &u)
{
    if (!l.presente(s, {"vBCUFDest"}))
        return;
    u.vBCUFDest = l.dec(s, {"vBCUFDest"});
    u.vBCFCPUFDest = l.dec(s, {"vBCFCPUFDest"});
    u.pFCPUFDest = l.dec(s, {"pFCPUFDest"});
    u.pICMSUFDest = l.dec(s, {"pICMSUFDest"});
    u.pICMSInter = l.dec(s, {"pICMSInter"});
    u.pICMSInterPart = l.dec(s, {"pICMSInterPart"});
    u.vFCPUFDest = l.dec(s, {"vFCPUFDest"});
    u.vICMSUFDest = l.dec(s, {"vICMSUFDest"});
    u.vICMSUFRemet = l.dec(s, {"vICMSUFRemet"});
}

// Keys are written in a different sequence from the one lerICMSUFDest uses. That does no harm,
// since reading goes by key and not by position.
void escreverICMSUFDest(Escritor &e, const QString &s, const TICMSUFDest &u)
{
    e.dec(s, "vBCUFDest", u.vBCUFDest);
    e.dec(s, "vBCFCPUFDest", u.vBCFCPUFDest);
    e.dec(s, "pICMSUFDest", u.pICMSUFDest);
    e.dec(s, "pICMSInter", u.pICMSInter);
    e.dec(s, "pICMSInterPart", u.pICMSInterPart);
    e.dec(s, "vICMSUFDest", u.vICMSUFDest);
    e.dec(s, "vICMSUFRemet", u.vICMSUFRemet);
    e.dec(s, "pFCPUFDest", u.pFCPUFDest);
    e.dec(s, "vFCPUFDest", u.vFCPUFDest);
}

// Needs a CST that is both present and known; the remaining fields are read only after it has been
// converted.
void lerIPI(const Leitor &l, const QString &s, TIPI &ipi)
{
    if (!l.presente(s, {"CST"}))
        return;
    // The converter reports through ok. Its result is stored before ok is tested, so an unknown
    // code still replaces ipi.CST while the other fields keep what they held.
    bool ok = false;
    ipi.CST = StrToCstIpi(ok, l.str(s, {"CST"}));
    if (!ok)
        return;
    ipi.clEnq = l.str(s, {"clEnq", "ClasseEnquadramento"});
    ipi.CNPJProd = l.str(s, {"CNPJProd", "CNPJProdutor"});
    ipi.cSelo = l.str(s, {"cSelo", "CodigoSeloIPI"});
    ipi.qSelo = l.inteiro(s, {"qSelo", "QuantidadeSelos"});
    ipi.cEnq = l.str(s, {"cEnq", "CodigoEnquadramento"});
    ipi.vBC = l.dec(s, {"vBC", "ValorBase"});
    ipi.qUnid = l.dec(s, {"qUnid", "Quantidade"});
    ipi.vUnid = l.dec(s, {"vUnid", "ValorUnidade"});
    ipi.pIPI = l.dec(s, {"pIPI", "Aliquota"});
    ipi.vIPI = l.dec(s, {"vIPI", "Valor"});
}

void escreverIPI(Escritor &e, const QString &s, const TIPI &ipi)
{
    // The framing code decides whether IPI is written at all. When it is empty nothing is sent,
    // not even the CST, so the reader will see no IPI for the item.
    if (ipi.cEnq.isEmpty())
        return;
    e.codigo(CstIpiToStr, s, "CST", ipi.CST);
    e.str(s, "cEnq", ipi.cEnq);
    e.str(s, "clEnq", ipi.clEnq);
    e.str(s, "CNPJProd", ipi.CNPJProd);
    e.str(s, "cSelo", ipi.cSelo);
    e.inteiro(s, "qSelo", ipi.qSelo);
    e.dec(s, "vBC", ipi.vBC);
    e.dec(s, "qUnid", ipi.qUnid);
    e.dec(s, "vUnid", ipi.vUnid);
    e.dec(s, "pIPI", ipi.pIPI);
    e.dec(s, "vIPI", ipi.vIPI);
}

void lerII(const Leitor &l, const QString &s, TII &ii)
{
    // Either name of the base opens the group, so a section holding only vII or vIOF is passed
    // over.
    if (!l.presente(s, {"vBC", "ValorBase"}))
        return;
    ii.vBc = l.dec(s, {"vBC", "ValorBase"});
    ii.vDespAdu = l.dec(s, {"vDespAdu", "ValorDespAduaneiras"});
    ii.vII = l.dec(s, {"vII", "ValorII"});
    ii.vIOF = l.dec(s, {"vIOF", "ValorIOF"});
}

void escreverII(Escritor &e, const QString &s, const TII &ii)
{
    // A zero or negative base means no import tax section, even if the other values are filled.
    if (!(ii.vBc > 0))
        return;
    e.dec(s, "vBc", ii.vBc);
    e.dec(s, "vDespAdu", ii.vDespAdu);
    e.dec(s, "vII", ii.vII);
    e.dec(s, "vIOF", ii.vIOF);
}

// The PIS and COFINS groups have the same layout; only the names of the rate and the value differ.
struct ContribuicaoIni
{
    // The members are references into the caller's TPIS or TCOFINS, so an object of this type must
    // not outlive that structure. They also let a const ContribuicaoIni be used to store values,
    // since const does not reach through a reference.
    Currency &vBC;
    Currency &aliquota;
    Currency &qBCProd;
    Currency &vAliqProd;
    Currency &valor;
    const char *chaveAliquota;
    const char *chaveValor;
};

// Stores straight into the tax structure through the references in c. The rate is found under the
// tax's own key or the common one: pPIS or Aliquota for PIS, pCOFINS or Aliquota for COFINS.
void lerValoresContribuicao(const Leitor &l, const QString &s, const ContribuicaoIni &c)
{
    c.vBC = l.dec(s, {"vBC", "ValorBase"});
    c.aliquota = l.dec(s, {c.chaveAliquota, "Aliquota"});
    c.qBCProd = l.dec(s, {"qBCProd", "Quantidade"});
    c.vAliqProd = l.dec(s, {"vAliqProd", "ValorAliquota"});
    c.valor = l.dec(s, {c.chaveValor, "Valor"});
}

// Values written after the CST: by aliquot (01, 02), by quantity (03), both (99), none otherwise.
void escreverValoresContribuicao(Escritor &e, const QString &s, const QString &cst, const ContribuicaoIni &c)
{
    // The test uses the layout text of the CST, which the caller has already written. For "03" the
    // keys are qBCProd, vAliqProd and the value; for "04" nothing follows the CST.
    const bool aliquota = cst == QLatin1String("01") || cst == QLatin1String("02");
    const bool quantidade = cst == QLatin1String("03");
    const bool outras = cst == QLatin1String("99");
    if (aliquota || outras) {
        e.dec(s, "vBC", c.vBC);
        e.dec(s, c.chaveAliquota, c.aliquota);
    }
    if (quantidade || outras) {
        e.dec(s, "qBCProd", c.qBCProd);
        e.dec(s, "vAliqProd", c.vAliqProd);
    }
    // The tax value is common to the three forms, so it is written once, after whichever bases
    // apply.
    if (aliquota || quantidade || outras)
        e.dec(s, c.chaveValor, c.valor);
}

ContribuicaoIni camposPIS(TPIS &p)
{
    // Initialised by position, and the first five members have the same type. Two swapped entries
    // would still compile and would put the rate where the value belongs, so the order has to
    // follow the struct.
    return {p.vBC, p.pPIS, p.qBCProd, p.vAliqProd, p.vPIS, "pPIS", "vPIS"};
}

ContribuicaoIni camposCOFINS(TCOFINS &c)
{
    // Same positions as camposPIS, with pCOFINS as the rate and vCOFINS as the value, in the
    // fields and in the key names alike.
    return {c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd, c.vCOFINS, "pCOFINS", "vCOFINS"};
}

// The values are read only when the CST is present and recognised, so an unknown code leaves
// bases, rate and value as they were.
void lerPIS(const Leitor &l, const QString &s, TPIS &pis)
{
    if (!l.presente(s, {"CST"}))
        return;
    bool ok = false;
    pis.CST = StrToCstPis(ok, l.str(s, {"CST"}));
    if (ok)
        lerValoresContribuicao(l, s, camposPIS(pis));
}

// Works as lerPIS does, with its own converter because the CST of COFINS is a separate type.
void lerCOFINS(const Leitor &l, const QString &s, TCOFINS &cofins)
{
    if (!l.presente(s, {"CST"}))
        return;
    bool ok = false;
    cofins.CST = StrToCstCofins(ok, l.str(s, {"CST"}));
    if (ok)
        lerValoresContribuicao(l, s, camposCOFINS(cofins));
}

// Substitution sections are read when any of "ValorBase", "Quantidade", "vBC", "qBCProd" is there.
bool substituicaoPresente(const Leitor &l, const QString &s)
{
    // The two fallbacks are halves of one marker: when both keys are missing they join to "FIM".
    // With ValorBase=100 and no Quantidade the result is "100IM", which differs, so the section
    // counts as present.
    QString junto =
        l.str(s, {"ValorBase"}, QStringLiteral("F")) + l.str(s, {"Quantidade"}, QStringLiteral("IM"));
    // Only when the first pair is missing is the same test made with the other two names.
    if (junto == QLatin1String("FIM"))
        junto = l.str(s, {"vBC"}, QStringLiteral("F")) + l.str(s, {"qBCProd"}, QStringLiteral("IM"));
    return junto != QLatin1String("FIM");
}

// PIS-ST and COFINS-ST: the same layout under their own names.
struct SubstituicaoIni
{
    // References with the same lifetime limit as in ContribuicaoIni. More key names are held here
    // because the spelling of the base and the second name of the value also differ between the
    // two taxes.
    Currency &vBC;
    Currency &aliquota;
    Currency &qBCProd;
    Currency &vAliqProd;
    Currency &valor;
    const char *chaveBase; // as the writer writes it
    const char *chaveAliquota;
    const char *chaveValor;
    // Accepted on reading only. It differs per tax, unlike the plain "Valor" that
    // lerValoresContribuicao uses.
    const char *chaveValorAntiga;
};

SubstituicaoIni camposPISST(TPISST &p)
{
    // The fields of TPISST are spelled vBc and pPis, and the keys written follow that spelling.
    // Here too the position of an entry decides its meaning.
    return {p.vBc, p.pPis, p.qBCProd, p.vAliqProd, p.vPIS, "vBc", "pPis", "vPIS", "ValorPISST"};
}

SubstituicaoIni camposCOFINSST(TCOFINSST &c)
{
    return {c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd,    c.vCOFINS,
            "vBC", "pCOFINS", "vCOFINS", "ValorCOFINSST"};
}

// True when the section was read.
bool lerSubstituicao(const Leitor &l, const QString &s, const SubstituicaoIni &c)
{
    // The result tells lerImpostos whether to read the indicator that goes with the section. It is
    // not part of SubstituicaoIni because its type differs between PIS-ST and COFINS-ST.
    if (!substituicaoPresente(l, s))
        return false;
    c.vBC = l.dec(s, {"vBC", "ValorBase"});
    c.aliquota = l.dec(s, {c.chaveAliquota, "AliquotaPerc"});
    c.qBCProd = l.dec(s, {"qBCProd", "Quantidade"});
    c.vAliqProd = l.dec(s, {"vAliqProd", "AliquotaValor"});
    c.valor = l.dec(s, {c.chaveValor, c.chaveValorAntiga});
    return true;
}

// True when the section is written (base above zero).
bool escreverSubstituicao(Escritor &e, const QString &s, const SubstituicaoIni &c)
{
    // Returning false keeps the caller from writing the indicator alone, which would leave a
    // section with no values in it.
    if (!(c.vBC > 0))
        return false;
    e.dec(s, c.chaveBase, c.vBC);
    e.dec(s, c.chaveAliquota, c.aliquota);
    e.dec(s, "qBCProd", c.qBCProd);
    e.dec(s, "vAliqProd", c.vAliqProd);
    e.dec(s, c.chaveValor, c.valor);
    return true;
}

// The base has to be present and above zero before anything is stored. escreverISSQN applies the
// same limit, so an item without service tax gives no section and reads back as none.
void lerISSQN(const Leitor &l, const QString &s, TISSQN &iss)
{
    // Read as text first so that a missing key can be told from a number; "FIM" is again the
    // marker for nothing found.
    const QString base = l.str(s, {"ValorBase", "vBC"}, QStringLiteral("FIM"));
    if (base.isEmpty() || base == QLatin1String("FIM"))
        return;
    // Converted once into a local and checked before it reaches iss, so a base of 0 returns with
    // the structure unchanged.
    const Currency vBC = IniDecimal(base, Currency());
    if (!(vBC > 0))
        return;
    iss.vBC = vBC;
    iss.vAliq = l.dec(s, {"vAliq", "Aliquota"});
    iss.vISSQN = l.dec(s, {"vISSQN", "ValorISSQN"});
    iss.cMunFG = l.inteiroEstrito(s, {"cMunFG", "MunicipioFatoGerador"});
    iss.cListServ = l.str(s, {"cListServ", "CodigoServico"});
    iss.cSitTrib = l.codigo(StrToISSQNcSitTrib, s, {"cSitTrib"}, QString());
    iss.vDeducao = l.dec(s, {"vDeducao", "ValorDeducao"});
    iss.vOutro = l.dec(s, {"vOutro", "ValorOutro"});
    iss.vDescIncond = l.dec(s, {"vDescIncond", "ValorDescontoIncondicional"});
    iss.vDescCond = l.dec(s, {"vDescCond", "vDescontoCondicional"});
    iss.vISSRet = l.dec(s, {"vISSRet", "ValorISSRetido"});
    iss.indISS = l.codigo(StrToIndISS, s, {"indISS"}, QString());
    iss.cServico = l.str(s, {"cServico"});
    iss.cMun = l.inteiro(s, {"cMun"});
    iss.cPais = l.inteiro(s, {"cPais"}, 1058);
    iss.nProcesso = l.str(s, {"nProcesso"});
    iss.indIncentivo = l.codigo(StrToIndIncentivo, s, {"indIncentivo"}, QString());
}

// Most fields have two names on reading; the ones written here are the names lerISSQN lists first
// for those fields.
void escreverISSQN(Escritor &e, const QString &s, const TISSQN &iss)
{
    if (!(iss.vBC > 0))
        return;
    e.dec(s, "vBC", iss.vBC);
    e.dec(s, "vAliq", iss.vAliq);
    e.dec(s, "vISSQN", iss.vISSQN);
    e.inteiro(s, "cMunFG", iss.cMunFG);
    e.str(s, "cListServ", iss.cListServ);
    e.codigo(ISSQNcSitTribToStr, s, "cSitTrib", iss.cSitTrib);
    e.dec(s, "vDeducao", iss.vDeducao);
    e.dec(s, "vOutro", iss.vOutro);
    e.dec(s, "vDescIncond", iss.vDescIncond);
    e.dec(s, "vDescCond", iss.vDescCond);
    e.dec(s, "vISSRet", iss.vISSRet);
    e.codigo(IndISSToStr, s, "indISS", iss.indISS);
    e.str(s, "cServico", iss.cServico);
    e.inteiro(s, "cMun", iss.cMun);
    e.inteiro(s, "cPais", iss.cPais);
    e.str(s, "nProcesso", iss.nProcesso);
    e.codigo(IndIncentivoToStr, s, "indIncentivo", iss.indIncentivo);
}

} // namespace

// item is the number that joins the sections of one product: for item 3 all the names are built
// with secao(..., 3). It has to be the number used for the item on writing. Each tax is tested on
// its own, so a missing one does not affect the others.
void lerImpostos(const Leitor &l, TDetCollectionItem &det, int item)
{
    TImposto &imp = det.Imposto;
    lerICMS(l, secao("ICMS", item), imp.ICMS);
    lerICMSUFDest(l, secao("ICMSUFDest", item), imp.ICMSUFDest);
    lerIPI(l, secao("IPI", item), imp.IPI);
    lerII(l, secao("II", item), imp.II);
    lerPIS(l, secao("PIS", item), imp.PIS);
    // Kept in a variable because the section is used twice, for the values and then for the
    // indicator.
    const QString sPISST = secao("PISST", item);
    if (lerSubstituicao(l, sPISST, camposPISST(imp.PISST)))
        imp.PISST.indSomaPISST = l.codigo(StrToIndSomaPISST, sPISST, {"indSomaPISST"}, QString());
    lerCOFINS(l, secao("COFINS", item), imp.COFINS);
    const QString sCOFINSST = secao("COFINSST", item);
    // The indicator is converted only after a successful read; otherwise indSomaCOFINSST keeps its
    // earlier value.
    if (lerSubstituicao(l, sCOFINSST, camposCOFINSST(imp.COFINSST)))
        imp.COFINSST.indSomaCOFINSST =
            l.codigo(StrToIndSomaCOFINSST, sCOFINSST, {"indSomaCOFINSST"}, QString());
    lerISSQN(l, secao("ISSQN", item), imp.ISSQN);
}

// Writes the taxes in the order lerImpostos reads them. det stays const, which is why the four
// contribution groups are copied below.
void escreverImpostos(Escritor &e, const TDetCollectionItem &det, int item)
{
    const TImposto &imp = det.Imposto;
    escreverICMS(e, secao("ICMS", item), imp.ICMS);
    escreverICMSUFDest(e, secao("ICMSUFDEST", item), imp.ICMSUFDest);
    escreverIPI(e, secao("IPI", item), imp.IPI);
    escreverII(e, secao("II", item), imp.II);

    const QString sPIS = secao("PIS", item);
    // The CST text is kept because it is needed twice: as the written key, and to select which
    // values follow it.
    const QString cstPIS = CstPisToStr(imp.PIS.CST);
    e.str(sPIS, "CST", cstPIS);
    // camposPIS binds non-const references and so cannot take the const imp.PIS. A local copy
    // supplies something to bind to, and it lives until the call that uses the references has
    // returned.
    TPIS pis = imp.PIS;
    escreverValoresContribuicao(e, sPIS, cstPIS, camposPIS(pis));
    TPISST pisst = imp.PISST;
    const QString sPISST = secao("PISST", item);
    if (escreverSubstituicao(e, sPISST, camposPISST(pisst)))
        e.codigo(IndSomaPISSTToStr, sPISST, "indSomaPISST", pisst.indSomaPISST);
    const QString sCOFINS = secao("COFINS", item);
    const QString cstCOFINS = CstCofinsToStr(imp.COFINS.CST);
    e.str(sCOFINS, "CST", cstCOFINS);
    TCOFINS cofins = imp.COFINS;
    escreverValoresContribuicao(e, sCOFINS, cstCOFINS, camposCOFINS(cofins));
    // Copied for the same reason as the PIS groups; the indicator below is taken from the copy,
    // which nothing has altered.
    TCOFINSST cofinsst = imp.COFINSST;
    const QString sCOFINSST = secao("COFINSST", item);
    if (escreverSubstituicao(e, sCOFINSST, camposCOFINSST(cofinsst)))
        e.codigo(IndSomaCOFINSSTToStr, sCOFINSST, "indSomaCOFINSST", cofinsst.indSomaCOFINSST);
    escreverISSQN(e, secao("ISSQN", item), imp.ISSQN);
}

} // namespace tavil::fiscal::ini
