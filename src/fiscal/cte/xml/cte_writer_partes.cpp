// The parties (emit, the CT-e OS taker, rem, exped, receb, dest) with their addresses, and the service
// value and taxes (vPrest, imp).
#include "fiscal/cte/xml/cte_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/enums/tax_codes.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {
// Formats a field number with at least three digits: id(71) gives "#071" and id(119) gives "#119".
// wEndereco relies on it to number its fields by adding an offset to a starting value.
QString id(int n)
{
    return QStringLiteral("#%1").arg(n, 3, 10, QLatin1Char('0'));
}
const QString kDescNome = QStringLiteral("Razão social ou Nome");
} // namespace

// Writes the document number of a party and settles its country on the way. The country comes in
// by reference because the change has to outlast the call: wEndereco reads the same cPais
// afterwards, and so does INSSObrigatorio for the taker. Callers therefore run this before
// wEndereco.
void TCTeW::wDocumentoParte(const QString &ID1, const QString &ID2, const QString &CNPJCPF, int &cPais)
{
    // A country of 0 counts as not filled in. It is stored as 1058, so the address that follows
    // carries 1058 in its own cPais tag too.
    if (cPais == 0)
        cPais = 1058;
    // The real number is written only for country 1058. With another country the tag is a CNPJ of
    // fourteen zeros and the content of CNPJCPF stays out of the XML.
    if (cPais == 1058)
        Gerador.wCampoCNPJCPF(ID1, ID2, CNPJCPF, true, true);
    else
        wStr(ID1, QStringLiteral("CNPJ"), 0, 14, 1, QStringLiteral("00000000000000"),
             QStringLiteral("CNPJ(MF)"));
}

// The registration goes out in one of two forms: the literal ISENTO, marked as required (1), or
// the result of SomenteDigitosCTe, marked as optional (0). Writing comes before checking, so a
// registration that fails the check has already been handed to the writer when the alert is
// raised.
void TCTeW::wIEParte(const QString &ID, const QString &IE, const QString &UF)
{
    const QString desc = QStringLiteral("Inscrição Estadual");
    // Blanks around the word are ignored but case is not: " ISENTO " enters this branch, while
    // "Isento" goes to the digits branch.
    if (IE.trimmed() == QLatin1String("ISENTO"))
        wStr(ID, QStringLiteral("IE"), 0, 14, 1, QStringLiteral("ISENTO"), desc);
    else
        wStr(ID, QStringLiteral("IE"), 0, 14, 0, SomenteDigitosCTe(IE), desc);
    // The check receives IE as it was filled in, not the form just written, together with the UF
    // of the party's address, because the format of a state registration differs from state to
    // state.
    if (Opcoes.ValidarInscricoes && !IEValida(IE, UF))
        alerta(ID, QStringLiteral("IE"), desc, kAlertaConteudoInvalido);
}

// Address group shared by toma, rem, exped, receb and dest. The group takes the number idInicial
// and its ten fields take the next ten: starting at 71, xLgr is #072 and xPais is #081, so the
// caller continues with #082. Inserting a field here shifts the numbers for all five callers.
void TCTeW::wEndereco(const QString &grupo, int idInicial, TEndereco &e)
{
    // City code, city name and UF are written from this resolved result; the other fields come
    // straight from the address. The country takes part in the lookup, which is one more reason
    // for wDocumentoParte to have replaced a 0 beforehand.
    const TLocalidade loc = ResolverMunicipioEndereco(e.cMun, e.xMun, e.UF, e.cPais);
    Gerador.wGrupo(grupo, id(idInicial));
    wStr(id(idInicial + 1), QStringLiteral("xLgr"), 2, 255, 1, e.xLgr, QStringLiteral("Logradouro"));
    wStr(id(idInicial + 2), QStringLiteral("nro"), 1, 60, 1, e.nro, QStringLiteral("Número do Logradouro"));
    wStr(id(idInicial + 3), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
    wStr(id(idInicial + 4), QStringLiteral("xBairro"), 2, 60, 1, e.xBairro, QStringLiteral("Bairro"));
    wInt(id(idInicial + 5), QStringLiteral("cMun"), 7, 7, 1, loc.cMun,
         QStringLiteral("Código IBGE do município"));
    // An alert does not interrupt the address: the tag has been passed to the writer and the
    // remaining fields still follow.
    if (!CodigoMunicipioValido(e.cMun))
        alerta(id(idInicial + 5), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
               kAlertaConteudoInvalido);
    wStr(id(idInicial + 6), QStringLiteral("xMun"), 2, 60, 1, loc.xMun, QStringLiteral("Nome do município"));
    wInt(id(idInicial + 7), QStringLiteral("CEP"), 8, 8, 0, e.CEP, QStringLiteral("CEP"));
    wStr(id(idInicial + 8), QStringLiteral("UF"), 2, 2, 1, loc.UF, QStringLiteral("Sigla da UF"));
    // The value tested is the resolved UF, the same one that was just written.
    if (!UFValida(loc.UF))
        alerta(id(idInicial + 8), QStringLiteral("UF"), QStringLiteral("Sigla da UF"),
               kAlertaConteudoInvalido);
    wInt(id(idInicial + 9), QStringLiteral("cPais"), 4, 4, 0, e.cPais, QStringLiteral("Código do País"));
    wStr(id(idInicial + 10), QStringLiteral("xPais"), 2, 60, 0, e.xPais, QStringLiteral("Nome do País"));
    // A leading slash closes a group, so "enderReme" ends with "/enderReme". Each opening call
    // needs its closing twin, or the XML would not nest properly.
    Gerador.wGrupo(QLatin1Char('/') + grupo);
}

// Gives the name to write for rem, exped, receb and dest. In the homologation environment the
// stored name is replaced by a fixed text, so the real name of these parties does not appear in a
// test document's xNome.
QString TCTeW::nomeParte(const QString &xNome) const
{
    if (CTe.ide.tpAmb != TfscTipoAmbiente::taHomologacao)
        return xNome;
    // The two texts differ only in their first word, "CTE" for v4 and "CT-E" for the other
    // layouts. Merging them would change what one of the layouts sends.
    return v4() ? QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                : QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
}

// The issuer has no early return for blank data, unlike the other parties: the emit group is
// opened in every document that reaches this method.
void TCTeW::GerarEmit()
{
    TEmit &e = CTe.emit;
    Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("#097"));
    // The country is a constant here, since no country is read from the issuer's data.
    // GerarEnderEmit passes the same 1058 when it resolves the city.
    Gerador.wCampoCNPJ(QStringLiteral("#098"), e.CNPJ, 1058, true);
    const QString descIE = QStringLiteral("Inscrição Estadual");
    wStr(QStringLiteral("#099"), QStringLiteral("IE"), 2, 14, 1, SomenteDigitosCTe(e.IE), descIE);
    if (Opcoes.ValidarInscricoes && !IEValida(e.IE, e.enderEmit.UF))
        alerta(QStringLiteral("#099"), QStringLiteral("IE"), descIE, kAlertaConteudoInvalido);
    // The substitute's registration is limited to documents accepted by ehCTe() and is left out of
    // the v2 layout. It is optional even there.
    if (ehCTe() && !v2())
        wStr(QStringLiteral("#100"), QStringLiteral("IEST"), 2, 14, 0, SomenteDigitosCTe(e.IEST),
             QStringLiteral("Inscrição Estadual do Substituto tributário"));
    wStr(QStringLiteral("#101"), QStringLiteral("xNome"), 2, 60, 1, e.xNome, kDescNome);
    wStr(QStringLiteral("#102"), QStringLiteral("xFant"), 2, 60, 0, e.xFant, QStringLiteral("Nome fantasia"));
    GerarEnderEmit();
    // The tax regime is skipped for GTVe. Elsewhere the occurrence argument depends on the layout:
    // 1 makes the field required in v4, 0 leaves it optional in the others.
    if (!ehGTVe())
        wStr(QStringLiteral("#"), QStringLiteral("CRT"), 1, 1, v4() ? 1 : 0, CRTCTeToStr(e.CRT),
             QStringLiteral("Código do Regime Tributário"));
    Gerador.wGrupo(QStringLiteral("/emit"));
}

// The issuer's address does not go through wEndereco because its layout is different: xLgr stops
// at 60 characters instead of 255, a phone number follows the UF, and there are no cPais and xPais
// tags.
void TCTeW::GerarEnderEmit()
{
    TEnderEmit &e = CTe.emit.enderEmit;
    const TLocalidade loc = ResolverMunicipioEndereco(e.cMun, e.xMun, e.UF, 1058);
    Gerador.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("#102"));
    wStr(QStringLiteral("#103"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, QStringLiteral("Logradouro"));
    wStr(QStringLiteral("#104"), QStringLiteral("nro"), 1, 60, 1, e.nro,
         QStringLiteral("Número do Logradouro"));
    wStr(QStringLiteral("#105"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
    wStr(QStringLiteral("#106"), QStringLiteral("xBairro"), 2, 60, 1, e.xBairro, QStringLiteral("Bairro"));
    wInt(QStringLiteral("#107"), QStringLiteral("cMun"), 7, 7, 1, loc.cMun,
         QStringLiteral("Código IBGE do município"));
    if (!CodigoMunicipioValido(e.cMun))
        alerta(QStringLiteral("#107"), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
               kAlertaConteudoInvalido);
    wStr(QStringLiteral("#108"), QStringLiteral("xMun"), 2, 60, 1, loc.xMun,
         QStringLiteral("Nome do município"));
    wInt(QStringLiteral("#109"), QStringLiteral("CEP"), 8, 8, 0, e.CEP, QStringLiteral("CEP"));
    wStr(QStringLiteral("#110"), QStringLiteral("UF"), 2, 2, 1, loc.UF, QStringLiteral("Sigla da UF"));
    if (!UFValida(loc.UF))
        alerta(QStringLiteral("#110"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"),
               kAlertaConteudoInvalido);
    wStr(QStringLiteral("#111"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(e.fone),
         QStringLiteral("Telefone"));
    Gerador.wGrupo(QStringLiteral("/enderEmit"));
}

void TCTeW::GerarTomaCTeOS()
{
    TToma &t = CTe.toma;
    // The taker is left out when both its registration and its name are blank; the document number
    // takes no part in this test.
    if (t.IE.trimmed().isEmpty() && t.xNome.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("toma"), QStringLiteral("#063"));
    wDocumentoParte(QStringLiteral("#064"), QStringLiteral("#065"), t.CNPJCPF, t.enderToma.cPais);
    wIEParte(QStringLiteral("#067"), t.IE, t.enderToma.UF);
    wStr(QStringLiteral("#068"), QStringLiteral("xNome"), 2, 60, 1, t.xNome, kDescNome);
    wStr(QStringLiteral("#069"), QStringLiteral("xFant"), 2, 60, 0, t.xFant, QStringLiteral("Nome fantasia"));
    wStr(QStringLiteral("#070"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(t.fone),
         QStringLiteral("Telefone"));
    wEndereco(QStringLiteral("enderToma"), 71, t.enderToma);
    wStr(QStringLiteral("#082"), QStringLiteral("email"), 1, 60, 0, t.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QStringLiteral("/toma"));
}

// The sender is optional. Either a document number or a name is enough to open the group, so a
// sender with a CNPJ and no name is still written, and its xNome goes through as a required field.
void TCTeW::GerarRem()
{
    TRem &r = CTe.rem;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("rem"), QStringLiteral("#112"));
    // Has to stay ahead of wEndereco, which uses enderReme.cPais both to resolve the city and to
    // fill the cPais tag.
    wDocumentoParte(QStringLiteral("#113"), QStringLiteral("#114"), r.CNPJCPF, r.enderReme.cPais);
    wIEParte(QStringLiteral("#115"), r.IE, r.enderReme.UF);
    wStr(QStringLiteral("#116"), QStringLiteral("xNome"), 2, 60, 1, nomeParte(r.xNome), kDescNome);
    wStr(QStringLiteral("#117"), QStringLiteral("xFant"), 2, 60, 0, r.xFant, QStringLiteral("Nome fantasia"));
    wStr(QStringLiteral("#118"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(r.fone),
         QStringLiteral("Telefone"));
    wEndereco(QStringLiteral("enderReme"), 119, r.enderReme);
    wStr(QStringLiteral("#130"), QStringLiteral("email"), 1, 60, 0, r.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QStringLiteral("/rem"));
}

// Follows the steps of GerarRem except for the trade name, which this group does not have. As
// there, everything is skipped when document and name are both blank.
void TCTeW::GerarExped()
{
    TExped &r = CTe.exped;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("exped"), QStringLiteral("#142"));
    wDocumentoParte(QStringLiteral("#143"), QStringLiteral("#144"), r.CNPJCPF, r.enderExped.cPais);
    wIEParte(QStringLiteral("#145"), r.IE, r.enderExped.UF);
    wStr(QStringLiteral("#146"), QStringLiteral("xNome"), 2, 60, 1, nomeParte(r.xNome), kDescNome);
    wStr(QStringLiteral("#147"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(r.fone),
         QStringLiteral("Telefone"));
    // Starting at 148, the address uses #148 to #158, which leaves #159 for the e-mail.
    wEndereco(QStringLiteral("enderExped"), 148, r.enderExped);
    wStr(QStringLiteral("#159"), QStringLiteral("email"), 1, 60, 0, r.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QStringLiteral("/exped"));
}

// Built like GerarExped, with the receiver's data and its own number range. A change to the common
// fields of one usually has to be repeated in the other.
void TCTeW::GerarReceb()
{
    TReceb &r = CTe.receb;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("receb"), QStringLiteral("#160"));
    wDocumentoParte(QStringLiteral("#161"), QStringLiteral("#162"), r.CNPJCPF, r.enderReceb.cPais);
    wIEParte(QStringLiteral("#163"), r.IE, r.enderReceb.UF);
    wStr(QStringLiteral("#164"), QStringLiteral("xNome"), 2, 60, 1, nomeParte(r.xNome), kDescNome);
    wStr(QStringLiteral("#165"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(r.fone),
         QStringLiteral("Telefone"));
    wEndereco(QStringLiteral("enderReceb"), 166, r.enderReceb);
    wStr(QStringLiteral("#177"), QStringLiteral("email"), 1, 60, 0, r.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QStringLiteral("/receb"));
}

// Differs from exped and receb by the ISUF field, which sits between the phone and the address.
// Moving it would change the order of the tags in the XML.
void TCTeW::GerarDest()
{
    TDest &r = CTe.dest;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("#178"));
    wDocumentoParte(QStringLiteral("#179"), QStringLiteral("#180"), r.CNPJCPF, r.enderDest.cPais);
    wIEParte(QStringLiteral("#181"), r.IE, r.enderDest.UF);
    wStr(QStringLiteral("#182"), QStringLiteral("xNome"), 2, 60, 1, nomeParte(r.xNome), kDescNome);
    wStr(QStringLiteral("#183"), QStringLiteral("fone"), 7, 12, 0, SomenteDigitosCTe(r.fone),
         QStringLiteral("Telefone"));
    wStr(QStringLiteral("#184"), QStringLiteral("ISUF"), 8, 9, 0, r.ISUF,
         QStringLiteral("Inscrição na SUFRAMA"));
    // ISUF is optional, so a blank one raises no alert. A filled one is checked only while
    // ValidarInscricoes is on, after it has been written.
    if (Opcoes.ValidarInscricoes && !r.ISUF.trimmed().isEmpty() && !ISUFValida(r.ISUF))
        alerta(QStringLiteral("#184"), QStringLiteral("ISUF"), QStringLiteral("Inscrição na SUFRAMA"),
               kAlertaConteudoInvalido);
    wEndereco(QStringLiteral("enderDest"), 185, r.enderDest);
    wStr(QStringLiteral("#196"), QStringLiteral("email"), 1, 60, 0, r.email,
         QStringLiteral("Endereço de E-mail"));
    Gerador.wGrupo(QStringLiteral("/dest"));
}

// --- values and taxes ------------------------------------------------------------------------------

void TCTeW::GerarVPrest()
{
    // The total and the amount receivable are written as stored. Neither is calculated from the
    // components that GerarComp adds inside this group, nor compared with them.
    Gerador.wGrupo(QStringLiteral("vPrest"), QStringLiteral("#208"));
    wDec(T::tcDe2, QStringLiteral("#209"), QStringLiteral("vTPrest"), 1, 15, 1, CTe.vPrest.vTPrest,
         QStringLiteral("Valor total da prestação do serviço"));
    wDec(T::tcDe2, QStringLiteral("#210"), QStringLiteral("vRec"), 1, 15, 1, CTe.vPrest.vRec,
         QStringLiteral("Valor a Receber"));
    GerarComp();
    Gerador.wGrupo(QStringLiteral("/vPrest"));
}

void TCTeW::GerarComp()
{
    const auto &lista = CTe.vPrest.Comp;
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &c = lista.Items(i);
        // A component without a name or with a zero value is dropped whole, with no alert. Given
        // "FRETE" at 100.00 and "PEDAGIO" at 0.00, a single Comp group is written.
        if (c.xNome.trimmed().isEmpty() || c.vComp.isZero())
            continue;
        Gerador.wGrupo(QStringLiteral("Comp"), QStringLiteral("#211"));
        wStr(QStringLiteral("#212"), QStringLiteral("xNome"), 1, 15, 1, c.xNome,
             QStringLiteral("Nome do Componente"));
        wDec(T::tcDe2, QStringLiteral("#213"), QStringLiteral("vComp"), 1, 15, 1, c.vComp,
             QStringLiteral("Valor do Componente"));
        Gerador.wGrupo(QStringLiteral("/Comp"));
    }
}

// Fixes the order of the tax groups: ICMS, then the two totals and notes fields, then ICMSUFFim
// and infTribFed. The CT-e schema expects its elements in sequence, so these calls cannot be
// swapped freely.
void TCTeW::GerarImp()
{
    Gerador.wGrupo(QStringLiteral("imp"), QStringLiteral("#214"));
    GerarICMS();
    wDec(T::tcDe2, QStringLiteral("#250"), QStringLiteral("vTotTrib"), 1, 15, 0, CTe.imp.vTotTrib,
         QStringLiteral("Valor do Componente"));
    wStr(QStringLiteral("#251"), QStringLiteral("infAdFisco"), 1, 2000, 0, CTe.imp.infAdFisco,
         QStringLiteral("Informações adicionais de interesse do Fisco"));
    GerarICMSUFFim();
    // Federal taxes belong to the OS document only, and not to its v2 layout.
    if (ehOS() && !v2())
        GerarInfTribFed();
    Gerador.wGrupo(QStringLiteral("/imp"));
}

// SituTrib picks the one group to write, but the CST tag inside comes from the CST field of that
// group's own structure. Whoever fills the data must keep both in step: choosing cst20 while
// ICMS20.CST holds another code writes an ICMS20 group with that other code.
void TCTeW::GerarICMS()
{
    const TICMS &icms = CTe.imp.ICMS;
    const QString descCST = QStringLiteral("Código da situação tributária ");
    const QString descBC = QStringLiteral("Valor da BC do ICMS");
    const QString descAliq = QStringLiteral("Alíquota do imposto");
    const QString descICMS = QStringLiteral("Valor do ICMS");
    const QString descRed = QStringLiteral("Percentual da Redução de BC");
    const QString descCred = QStringLiteral("Valor do Crédito outorgado/presumido");
    auto cst = [&](const QString &ID, TfscCSTIcms c) {
        wStr(ID, QStringLiteral("CST"), 2, 2, 1, CSTIcmsToStr(c), descCST);
    };
    // The relieved amount and the benefit code go out as a pair, and only for an amount above
    // zero; a cBenef next to an amount of 0 is not written. The amount is a double here, hence
    // wDbl instead of wDec.
    auto desoneracao = [&](double vICMSDeson, const QString &cBenef) {
        if (vICMSDeson <= 0)
            return;
        wDbl(T::tcDe2, QStringLiteral("#227"), QStringLiteral("vICMSDeson"), 1, 15, 1, vICMSDeson,
             QStringLiteral("Valor de ICMS de Desoneração"));
        wStr(QStringLiteral("#228"), QStringLiteral("cBenef"), 8, 10, 1, cBenef,
             QStringLiteral("Código do Benefício Fiscal"));
    };
    // Shortens the decimal fields of the cases below. The argument max is the largest size, and
    // occ is 1 for a required field or 0 for an optional one. Inside the lambda, its id parameter
    // hides the id() function at the top.
    auto dec = [&](const char *id, const char *tag, int max, int occ, Currency v, const QString &desc) {
        wDec(T::tcDe2, QString::fromLatin1(id), QString::fromLatin1(tag), 1, max, occ, v, desc);
    };
    Gerador.wGrupo(QStringLiteral("ICMS"), QStringLiteral("#215"));
    switch (icms.SituTrib) {
    case TfscCSTIcms::cst00:
        Gerador.wGrupo(QStringLiteral("ICMS00"), QStringLiteral("#216"));
        cst(QStringLiteral("#217"), icms.ICMS00.CST);
        dec("#218", "vBC", 15, 1, icms.ICMS00.vBC, descBC);
        dec("#219", "pICMS", 5, 1, icms.ICMS00.pICMS, descAliq);
        dec("#220", "vICMS", 15, 1, icms.ICMS00.vICMS, descICMS);
        Gerador.wGrupo(QStringLiteral("/ICMS00"));
        break;
    case TfscCSTIcms::cst20:
        Gerador.wGrupo(QStringLiteral("ICMS20"), QStringLiteral("#221"));
        cst(QStringLiteral("#222"), icms.ICMS20.CST);
        dec("#223", "pRedBC", 5, 1, icms.ICMS20.pRedBC, descRed);
        dec("#224", "vBC", 15, 1, icms.ICMS20.vBC, descBC);
        dec("#225", "pICMS", 5, 1, icms.ICMS20.pICMS, descAliq);
        dec("#226", "vICMS", 15, 1, icms.ICMS20.vICMS, descICMS);
        desoneracao(icms.ICMS20.vICMSDeson, icms.ICMS20.cBenef);
        Gerador.wGrupo(QStringLiteral("/ICMS20"));
        break;
    // Three codes share the ICMS45 group, and only the CST tag tells them apart. Nothing is taxed
    // here, so there is no base, rate or amount, just the optional relief pair.
    case TfscCSTIcms::cst40:
    case TfscCSTIcms::cst41:
    case TfscCSTIcms::cst51:
        Gerador.wGrupo(QStringLiteral("ICMS45"), QStringLiteral("#227"));
        cst(QStringLiteral("#228"), icms.ICMS45.CST);
        desoneracao(icms.ICMS45.vICMSDeson, icms.ICMS45.cBenef);
        Gerador.wGrupo(QStringLiteral("/ICMS45"));
        break;
    case TfscCSTIcms::cst60:
        Gerador.wGrupo(QStringLiteral("ICMS60"), QStringLiteral("#229"));
        cst(QStringLiteral("#230"), icms.ICMS60.CST);
        // In this group the rate comes after the two amounts, while the other groups put it before
        // the tax amount. The order is part of the layout and should not be evened out.
        dec("#231", "vBCSTRet", 15, 1, icms.ICMS60.vBCSTRet, descBC);
        dec("#232", "vICMSSTRet", 15, 1, icms.ICMS60.vICMSSTRet, descICMS);
        dec("#233", "pICMSSTRet", 5, 1, icms.ICMS60.pICMSSTRet, descAliq);
        dec("#234", "vCred", 15, 0, icms.ICMS60.vCred, descCred);
        desoneracao(icms.ICMS60.vICMSDeson, icms.ICMS60.cBenef);
        Gerador.wGrupo(QStringLiteral("/ICMS60"));
        break;
    case TfscCSTIcms::cst90:
        Gerador.wGrupo(QStringLiteral("ICMS90"), QStringLiteral("#235"));
        cst(QStringLiteral("#236"), icms.ICMS90.CST);
        // The base reduction is optional here, whereas ICMS20 requires it.
        dec("#237", "pRedBC", 5, 0, icms.ICMS90.pRedBC, descRed);
        dec("#238", "vBC", 15, 1, icms.ICMS90.vBC, descBC);
        dec("#239", "pICMS", 5, 1, icms.ICMS90.pICMS, descAliq);
        dec("#240", "vICMS", 15, 1, icms.ICMS90.vICMS, descICMS);
        dec("#241", "vCred", 15, 0, icms.ICMS90.vCred, descCred);
        desoneracao(icms.ICMS90.vICMSDeson, icms.ICMS90.cBenef);
        Gerador.wGrupo(QStringLiteral("/ICMS90"));
        break;
    case TfscCSTIcms::cstICMSOutraUF:
        // Every value tag of this group carries the OutraUF suffix, so the names cannot be shared
        // with ICMS90 although the fields run in a similar order.
        Gerador.wGrupo(QStringLiteral("ICMSOutraUF"), QStringLiteral("#242"));
        cst(QStringLiteral("#243"), icms.ICMSOutraUF.CST);
        dec("#244", "pRedBCOutraUF", 5, 0, icms.ICMSOutraUF.pRedBCOutraUF, descRed);
        dec("#245", "vBCOutraUF", 15, 1, icms.ICMSOutraUF.vBCOutraUF, descBC);
        dec("#246", "pICMSOutraUF", 5, 1, icms.ICMSOutraUF.pICMSOutraUF, descAliq);
        dec("#247", "vICMSOutraUF", 15, 1, icms.ICMSOutraUF.vICMSOutraUF, descICMS);
        desoneracao(icms.ICMSOutraUF.vICMSDeson, icms.ICMSOutraUF.cBenef);
        Gerador.wGrupo(QStringLiteral("/ICMSOutraUF"));
        break;
    case TfscCSTIcms::cstICMSSN:
        Gerador.wGrupo(QStringLiteral("ICMSSN"), QStringLiteral("#248"));
        // The code is the constant "90" instead of a value from the data, and the v2 layout goes
        // without the tag.
        if (!v2())
            wStr(QStringLiteral("#248"), QStringLiteral("CST"), 2, 2, 1, QStringLiteral("90"), descCST);
        wInt(QStringLiteral("#249"), QStringLiteral("indSN"), 1, 1, 1, icms.ICMSSN.indSN,
             QStringLiteral("Indicador de Simples Nacional"));
        Gerador.wGrupo(QStringLiteral("/ICMSSN"));
        break;
    // A code without a case leaves the ICMS group with no child, so supporting a new code means
    // adding a case above.
    default:
        break;
    }
    Gerador.wGrupo(QStringLiteral("/ICMS"));
}

void TCTeW::GerarICMSUFFim()
{
    const TICMSUFFim &u = CTe.imp.ICMSUFFim;
    // The interstate rate pICMSInter is not part of this test: filled in alone, it does not make
    // the group appear.
    const bool zerados = u.vBCUFFim.isZero() && u.pFCPUFFim.isZero() && u.pICMSUFFim.isZero() &&
                         u.vFCPUFFim.isZero() && u.vICMSUFFim.isZero() && u.vICMSUFIni.isZero();
    // With all six values at zero the group is still written when the service crosses states and
    // the taker is a non-contributor. For SP to RJ with inNaoContribuinte it goes out with zeros;
    // for SP to SP it is skipped. Any non-zero value writes it in either case.
    if (zerados && (CTe.ide.UFIni == CTe.ide.UFFim || CTe.ide.indIEToma != TfscindIEDest::inNaoContribuinte))
        return;
    const QString descAliq = QStringLiteral("Alíquota do imposto");
    const QString descICMS = QStringLiteral("Valor do ICMS");
    const QString h = QStringLiteral("#");
    Gerador.wGrupo(QStringLiteral("ICMSUFFim"), QStringLiteral("#248a"));
    wDec(T::tcDe2, h, QStringLiteral("vBCUFFim"), 1, 15, 1, u.vBCUFFim,
         QStringLiteral("Valor da BC do ICMS"));
    wDec(T::tcDe2, h, QStringLiteral("pFCPUFFim"), 1, 5, 1, u.pFCPUFFim, descAliq);
    wDec(T::tcDe2, h, QStringLiteral("pICMSUFFim"), 1, 5, 1, u.pICMSUFFim, descAliq);
    wDec(T::tcDe2, h, QStringLiteral("pICMSInter"), 1, 5, 1, u.pICMSInter, descAliq);
    wDec(T::tcDe2, h, QStringLiteral("vFCPUFFim"), 1, 15, 1, u.vFCPUFFim, descAliq);
    wDec(T::tcDe2, h, QStringLiteral("vICMSUFFim"), 1, 15, 1, u.vICMSUFFim, descICMS);
    wDec(T::tcDe2, h, QStringLiteral("vICMSUFIni"), 1, 15, 1, u.vICMSUFIni, descICMS);
    Gerador.wGrupo(QStringLiteral("/ICMSUFFim"));
}

// Tells whether vINSS must be present: passenger or excess baggage service for a taker that is a
// company or is from abroad.
bool TCTeW::INSSObrigatorio() const
{
    const bool passageiros = CTe.ide.tpServ == TpcteTipoServico::tsTranspPessoas ||
                             CTe.ide.tpServ == TpcteTipoServico::tsExcessoBagagem;
    // Fourteen digits identify a CNPJ, as a CPF has eleven. The country is compared as stored, so
    // a 0 counts as different from 1058 until wDocumentoParte has replaced it; the taker group
    // should be generated before the taxes.
    return passageiros &&
           (SomenteDigitosCTe(CTe.toma.CNPJCPF.trimmed()).length() == 14 || CTe.toma.enderToma.cPais != 1058);
}

void TCTeW::GerarInfTribFed()
{
    const TinfTribFed &f = CTe.imp.infTribFed;
    const Currency zero;
    const bool obrigatorio = INSSObrigatorio();
    // One amount above zero is enough to open the group, and so is the INSS obligation with all
    // the amounts at zero.
    if (f.vPIS <= zero && f.vCOFINS <= zero && f.vIR <= zero && f.vINSS <= zero && !obrigatorio &&
        f.vCSLL <= zero)
        return;
    const QString h = QStringLiteral("#");
    Gerador.wGrupo(QStringLiteral("infTribFed"), QStringLiteral("#125"));
    wDec(T::tcDe2, h, QStringLiteral("vPIS"), 1, 15, 0, f.vPIS, QStringLiteral("Valor do PIS"));
    wDec(T::tcDe2, h, QStringLiteral("vCOFINS"), 1, 15, 0, f.vCOFINS, QStringLiteral("Valor do COFINS"));
    wDec(T::tcDe2, h, QStringLiteral("vIR"), 1, 15, 0, f.vIR, QStringLiteral("Valor do IR"));
    // The occurrence follows the same flag that can open the group on its own, so a zero INSS is
    // passed as required when the obligation holds and as optional otherwise.
    wDec(T::tcDe2, h, QStringLiteral("vINSS"), 1, 15, obrigatorio ? 1 : 0, f.vINSS,
         QStringLiteral("Valor do INSS"));
    wDec(T::tcDe2, h, QStringLiteral("vCSLL"), 1, 15, 0, f.vCSLL, QStringLiteral("Valor do CSLL"));
    Gerador.wGrupo(QStringLiteral("/infTribFed"));
}

} // namespace tavil::fiscal::cte
