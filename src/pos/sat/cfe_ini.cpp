// TCFe::LoadFromIni: a CF-e from its INI form (numbered sections, older key names beside the current
// ones, amounts with "," or ".").
#include <algorithm>
#include <cmath>

#include <QDate>
#include <QDebug>
#include <QFileInfo>
#include <QTime>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "pos/sat/cfe.h"

namespace tavil::pos::fscCFe {

using fiscal::IniContador;
using fiscal::TNFeIniTexto;
using platform::Currency;
using platform::TDateTime;

namespace {

// Fills one TCFe from one loaded INI text. It holds references to both, so neither may go away
// while it is in use; LoadFromIni uses it as a temporary within a single statement. Two reading
// styles coexist: textoAtual and inteiroAtual keep the field's current value when no key is
// present, while direct assignments from texto, inteiro and valor overwrite it with a default.
class LeitorIniCFe
{
public:
    LeitorIniCFe(const TNFeIniTexto &ini, TCFe &cfe) : m_ini(ini), m_cfe(cfe) {}

    void Ler();

private:
    // "a / b": the first key present, else the default.
    QString texto(const QString &s, std::initializer_list<const char *> chaves,
                  const QString &padrao = {}) const
    {
        // Presence decides, not content: a key written with nothing after it gives an empty text
        // and hides both the later names and the default. The order of the names is therefore
        // their priority.
        for (const char *c : chaves) {
            const QString chave = QString::fromLatin1(c);
            if (m_ini.ChaveExiste(s, chave))
                return m_ini.Ler(s, chave);
        }
        return padrao;
    }
    // Tells a key that is left out from one that is written empty, which the text returned by
    // texto cannot show when the default is empty too.
    bool tem(const QString &s, std::initializer_list<const char *> chaves) const
    {
        for (const char *c : chaves) {
            if (m_ini.ChaveExiste(s, QString::fromLatin1(c)))
                return true;
        }
        return false;
    }
    // The default serves twice: as the result when no key is present and as the fallback handed to
    // the conversion.
    int inteiro(const QString &s, std::initializer_list<const char *> chaves, int padrao) const
    {
        return tem(s, chaves) ? fiscal::IniInteiro(texto(s, chaves), padrao) : padrao;
    }
    // An amount that is empty or not a number reads 0; a number beyond the money range is refused
    // rather than taken as 0.
    Currency valor(const QString &s, std::initializer_list<const char *> chaves) const
    {
        const QString t = texto(s, chaves).trimmed();
        if (t.isEmpty())
            return Currency();
        // The smallest step of Currency serves as a marker for text that was not converted. If the
        // result equals the marker, a second call with 0 as fallback settles it: a text that
        // really means that smallest amount gives it again, a refused one gives 0.
        const Currency um = Currency::fromRaw(1);
        const Currency v = fiscal::IniDecimal(t, um);
        if (v == um && fiscal::IniDecimal(t, Currency()) == Currency()) { // not taken as money
            // NaN as the fallback separates the two kinds of refused text. "abc" stays NaN and
            // falls through to 0, while "99999999999999999999" is a finite double and throws,
            // naming the section and the text.
            const double d = fiscal::IniDouble(t, std::nan(""));
            if (std::isfinite(d))
                throw fiscal::EConversaoErro(
                    QStringLiteral("Valor fora do limite na seção [%1]: \"%2\".").arg(s, t));
            return Currency();
        }
        return v;
    }
    // Leaves the field alone when no key is present; a key that is present but empty does blank
    // it.
    void textoAtual(QString &campo, const QString &s, std::initializer_list<const char *> chaves) const
    {
        if (tem(s, chaves))
            campo = texto(s, chaves);
    }
    // The current value is the default, so a missing key changes nothing.
    void inteiroAtual(int &campo, const QString &s, std::initializer_list<const char *> chaves) const
    {
        campo = inteiro(s, chaves, campo);
    }

    void lerIdentificacao();
    void lerEmitente();
    void lerItens();
    void lerImpostos(TDetCollectionItem &det, const QString &n);
    void lerTotais();
    void lerPagamentos();
    void lerObservacoes();

    const TNFeIniTexto &m_ini;
    TCFe &m_cfe;
};

// The whole trimmed text must match the pattern: "05/03/2024" is a date, while "5/3/2024" or a
// date followed by a time gives an invalid QDate. Callers have to test isValid before using it.
QDate dataPura(const QString &valor)
{
    return QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The version has to be read first, because lerPagamentos and lerObservacoes choose by it which
// fields to fill. Without the key, the version already in the document decides.
void LeitorIniCFe::Ler()
{
    const QString inf = QStringLiteral("infCFe");
    if (tem(inf, {"versao"})) {
        const Currency v = fiscal::IniDecimal(texto(inf, {"versao"}), m_cfe.infCFe.versaoDadosEnt);
        m_cfe.infCFe.versaoDadosEnt = v;
    }
    lerIdentificacao();
    lerEmitente();
    const QString d = QStringLiteral("Destinatario");
    m_cfe.Dest.CNPJCPF = texto(d, {"CNPJ", "CNPJCPF", "CPF"});
    m_cfe.Dest.xNome = texto(d, {"xNome", "NomeRazao"});
    const QString e = QStringLiteral("Entrega");
    // The street is the switch for the delivery address: if it is missing or empty, the other
    // address keys are not read and Entrega stays as it was.
    if (!texto(e, {"xLgr"}).isEmpty()) {
        TEntrega &en = m_cfe.Entrega;
        en.xLgr = texto(e, {"xLgr"});
        en.nro = texto(e, {"nro"});
        en.xCpl = texto(e, {"xCpl"});
        en.xBairro = texto(e, {"xBairro"});
        en.xMun = texto(e, {"xMun"});
        en.UF = texto(e, {"UF"});
    }
    lerItens();
    lerTotais();
    lerPagamentos();
    m_cfe.InfAdic.infCpl = texto(QStringLiteral("DadosAdicionais"), {"infCpl", "Complemento"});
    lerObservacoes();
}

void LeitorIniCFe::lerIdentificacao()
{
    const QString s = QStringLiteral("Identificacao");
    Tide &ide = m_cfe.ide;
    // The state comes from the issuer's section; without a UF there, the letters of the current
    // code are used, so a code already set survives the conversion to letters and back.
    const QString uf = texto(QStringLiteral("Emitente"), {"UF"}, fiscal::CodigoUFToUF(ide.cUF));
    const int codigoUF = std::max(0, fiscal::UFToCodigoUF(uf)); // letters that are no state give 0
    // An explicit cUF wins over the state letters, and the code derived from the letters stays as
    // its fallback.
    ide.cUF = tem(s, {"cUF"}) ? fiscal::IniInteiro(texto(s, {"cUF"}), codigoUF) : codigoUF;
    inteiroAtual(ide.cNF, s, {"cNF", "Codigo"});
    inteiroAtual(ide.modelo, s, {"mod", "Modelo"});
    inteiroAtual(ide.nserieSAT, s, {"nserieSAT"});
    inteiroAtual(ide.nCFe, s, {"nCFe", "nNF"});
    if (tem(s, {"dhEmi", "dEmi", "Emissao"})) {
        // A text that is no plain date leaves the current day in place. setdEmi changes the day
        // only, so the time of day is settled separately below.
        const QDate dia = dataPura(texto(s, {"dhEmi", "dEmi", "Emissao"}));
        if (dia.isValid())
            ide.setdEmi(TDateTime::fromDate(dia));
    }
    // The presence of dhEmi decides here: hEmi is looked at only when there is no dhEmi key.
    if (tem(s, {"dhEmi"})) {
        if (dataPura(texto(s, {"dhEmi"})).isValid())
            ide.sethEmi(TDateTime()); // a date alone: midnight
    } else if (tem(s, {"hEmi"})) {
        const QString t = texto(s, {"hEmi"}).trimmed();
        // The longer pattern is tried first and the shorter one second: "14:30" fails with
        // seconds, then matches as 14:30:00. If neither fits, the current time stays.
        QTime hora = QTime::fromString(t, QStringLiteral("hh:mm:ss"));
        if (!hora.isValid())
            hora = QTime::fromString(t, QStringLiteral("hh:mm"));
        if (hora.isValid())
            ide.sethEmi(TDateTime::fromTime(hora));
    }
    inteiroAtual(ide.cDV, s, {"cDV"});
    if (tem(s, {"tpAmb"})) {
        bool ok = false;
        ide.tpAmb = fiscal::StrToTipoAmbiente(ok, texto(s, {"tpAmb"}));
    }
    textoAtual(ide.CNPJ, s, {"CNPJ"});
    textoAtual(ide.signAC, s, {"signAC"});
    textoAtual(ide.assinaturaQRCODE, s, {"assinaturaQRCODE"});
    inteiroAtual(ide.numeroCaixa, s, {"numeroCaixa"});
}

// Each field here keeps its current value when its keys are missing, so an INI may carry only the
// issuer data that differs from what the document already holds.
void LeitorIniCFe::lerEmitente()
{
    const QString s = QStringLiteral("Emitente");
    TEmit &e = m_cfe.Emit;
    textoAtual(e.CNPJ, s, {"CNPJ", "CNPJCPF"});
    textoAtual(e.xNome, s, {"xNome", "Razao"});
    textoAtual(e.xFant, s, {"xFant", "Fantasia"});
    textoAtual(e.IE, s, {"IE"});
    textoAtual(e.IM, s, {"IM"});
    bool ok = false;
    // ok is not looked at: a code outside the table gives RTRegimeNormal, the first row of the
    // regime table.
    if (tem(s, {"cRegTrib"}))
        e.cRegTrib = StrToRegTrib(ok, texto(s, {"cRegTrib"}));
    if (tem(s, {"cRegTribISSQN"}))
        e.cRegTribISSQN = fiscal::StrToRegTribISSQN(ok, texto(s, {"cRegTribISSQN"}));
    if (tem(s, {"indRatISSQN"}))
        e.indRatISSQN = StrToindRatISSQN(ok, texto(s, {"indRatISSQN"}));
    TenderEmit &end = e.EnderEmit;
    textoAtual(end.xLgr, s, {"xLgr", "Logradouro"});
    textoAtual(end.nro, s, {"nro", "Numero"});
    textoAtual(end.xCpl, s, {"xCpl", "Complemento"});
    textoAtual(end.xBairro, s, {"xBairro", "Bairro"});
    textoAtual(end.xMun, s, {"xMun", "Cidade"});
    inteiroAtual(end.CEP, s, {"CEP"});
}

// Reads numbered sections until the first one without a product code, so numbering must start at 1
// and have no gaps: with sections 1, 2 and 4, only two items are read. The limit is 999 items.
void LeitorIniCFe::lerItens()
{
    for (int i = 1; i <= 999; ++i) {
        const QString n = IniContador(i, 3);
        const QString s = QStringLiteral("Produto") + n;
        // "FIM" stands for a missing key and also ends the list when it is written as the code
        // itself. A code key that is present but empty does not end it; that item is still added.
        const QString codigo = texto(s, {"Codigo", "cProd"}, QStringLiteral("FIM"));
        if (codigo == QLatin1String("FIM"))
            break;
        TDetCollectionItem &det = m_cfe.Det.New();
        // The item number is the section's number, not a key in the file.
        det.nItem = i;
        det.infAdProd = texto(s, {"infAdProd"});
        TProd &p = det.Prod;
        p.cProd = texto(s, {"cProd", "Codigo"});
        p.cEAN = texto(s, {"cEAN", "EAN"});
        p.xProd = texto(s, {"xProd", "Descricao"});
        p.NCM = texto(s, {"NCM"});
        p.CEST = texto(s, {"CEST"});
        p.CFOP = texto(s, {"CFOP"});
        p.uCom = texto(s, {"uCom", "Unidade"});
        p.EhCombustivel = inteiro(s, {"Combustivel"}, 0) == 1;
        p.qCom = valor(s, {"qCom", "Quantidade"});
        // The unit price is a double, not Currency, so it does not pass through valor and its
        // range check; 0 is the fallback.
        p.vUnCom = fiscal::IniDouble(texto(s, {"vUnCom", "ValorUnitario"}), 0);
        p.vProd = valor(s, {"vProd", "ValorTotal"});
        bool ok = false;
        // Rounding is the default in both cases: a missing key reads as "A", and an unknown code
        // gives the table's first value, which is also irArredondamento.
        p.indRegra = StrToindRegra(ok, texto(s, {"indRegra"}, QStringLiteral("A")));
        p.vDesc = valor(s, {"vDesc", "ValorDesconto"});
        p.vOutro = valor(s, {"vOutro"});
        p.vItem = valor(s, {"vItem"});
        p.vRatDesc = valor(s, {"vRatDesc"});
        p.vRatAcr = valor(s, {"vRatAcr"});
        det.Imposto.vItem12741 = valor(s, {"vItem12741", "vTotTrib"});
        // The section name joins the item's counter and the note's own counter, so each item has a
        // separate list. Here an empty xCampoDet ends the list just as a missing one does.
        for (int j = 1; j <= 999; ++j) {
            const QString o = QStringLiteral("OBSFISCODET") + n + IniContador(j, 3);
            const QString campo = texto(o, {"xCampoDet"});
            if (campo.isEmpty())
                break;
            p.obsFiscoDet.New() = {campo, texto(o, {"xTextoDet"})};
        }
        lerImpostos(det, n);
    }
}

// Each tax group is filled only when its section shows a sign of use; otherwise it keeps what the
// new item started with. The groups are tested independently, so one item can receive both ICMS
// and ISSQN values.
void LeitorIniCFe::lerImpostos(TDetCollectionItem &det, const QString &n)
{
    bool ok = false;
    TImposto &imp = det.Imposto;
    const QString icms = QStringLiteral("ICMS") + n;
    // Either key opens the group. With only CSOSN given, CST is still assigned, from the default
    // "00".
    if (texto(icms, {"CST", "CSOSN"}, QStringLiteral("FIM")) != QLatin1String("FIM")) {
        imp.ICMS.orig =
            fiscal::StrToOrigemMercadoria(ok, texto(icms, {"orig", "Origem"}, QStringLiteral("0")));
        imp.ICMS.CST = fiscal::StrToCSTIcms(ok, texto(icms, {"CST"}, QStringLiteral("00")));
        imp.ICMS.CSOSN = fiscal::StrToCSOSNIcms(ok, texto(icms, {"CSOSN"}));
        imp.ICMS.pICMS = valor(icms, {"pICMS", "Aliquota"});
        imp.ICMS.vICMS = valor(icms, {"vICMS", "Valor"});
    }
    const QString pis = QStringLiteral("PIS") + n;
    if (texto(pis, {"CST"}, QStringLiteral("FIM")) != QLatin1String("FIM")) {
        imp.PIS.CST = fiscal::StrToCstPis(ok, texto(pis, {"CST"}, QStringLiteral("01")));
        imp.PIS.vBC = valor(pis, {"vBC", "ValorBase"});
        imp.PIS.pPIS = valor(pis, {"pPIS", "Aliquota"});
        imp.PIS.qBCProd = valor(pis, {"qBCProd", "Quantidade"});
        imp.PIS.vAliqProd = valor(pis, {"vAliqProd", "ValorAliquota"});
        imp.PIS.vPIS = valor(pis, {"vPIS", "Valor"});
    }
    // The ST groups are read when the section carries a base or a quantity.
    auto temBaseOuQuantidade = [&](const QString &s) {
        // The two defaults spell "FIM" only when both keys are missing. A ValorBase of 10 without
        // Quantidade gives "10IM", so the group is read; with neither key the test is repeated
        // under the names vBC and qBCProd.
        QString junto =
            texto(s, {"ValorBase"}, QStringLiteral("F")) + texto(s, {"Quantidade"}, QStringLiteral("IM"));
        if (junto == QLatin1String("FIM"))
            junto = texto(s, {"vBC"}, QStringLiteral("F")) + texto(s, {"qBCProd"}, QStringLiteral("IM"));
        return junto != QLatin1String("FIM");
    };
    const QString pisst = QStringLiteral("PISST") + n;
    if (temBaseOuQuantidade(pisst)) {
        imp.PISST.vBc = valor(pisst, {"vBC", "ValorBase"});
        imp.PISST.pPis = valor(pisst, {"pPis", "AliquotaPerc"});
        imp.PISST.qBCProd = valor(pisst, {"qBCProd", "Quantidade"});
        imp.PISST.vAliqProd = valor(pisst, {"vAliqProd", "AliquotaValor"});
        imp.PISST.vPIS = valor(pisst, {"vPIS", "ValorPISST"});
    }
    const QString cofins = QStringLiteral("COFINS") + n;
    if (texto(cofins, {"CST"}, QStringLiteral("FIM")) != QLatin1String("FIM")) {
        imp.COFINS.CST = fiscal::StrToCstCofins(ok, texto(cofins, {"CST"}, QStringLiteral("01")));
        imp.COFINS.vBC = valor(cofins, {"vBC", "ValorBase"});
        imp.COFINS.pCOFINS = valor(cofins, {"pCOFINS", "Aliquota"});
        imp.COFINS.qBCProd = valor(cofins, {"qBCProd", "Quantidade"});
        imp.COFINS.vAliqProd = valor(cofins, {"vAliqProd", "ValorAliquota"});
        imp.COFINS.vCOFINS = valor(cofins, {"vCOFINS", "Valor"});
    }
    const QString cofinsst = QStringLiteral("COFINSST") + n;
    if (temBaseOuQuantidade(cofinsst)) {
        imp.COFINSST.vBC = valor(cofinsst, {"vBC", "ValorBase"});
        imp.COFINSST.pCOFINS = valor(cofinsst, {"pCOFINS", "AliquotaPerc"});
        imp.COFINSST.qBCProd = valor(cofinsst, {"qBCProd", "Quantidade"});
        imp.COFINSST.vAliqProd = valor(cofinsst, {"vAliqProd", "AliquotaValor"});
        imp.COFINSST.vCOFINS = valor(cofinsst, {"vCOFINS", "ValorCOFINSST"});
    }
    const QString iss = QStringLiteral("ISSQN") + n;
    // The section's existence is enough here, with no key tested: an empty section still assigns
    // zeros and empty texts to the group.
    if (m_ini.SecaoExiste(iss)) {
        TISSQN &s = imp.ISSQN;
        s.vDeducISSQN = valor(iss, {"vDeducISSQN"});
        s.vBC = valor(iss, {"vBC", "ValorBase"});
        s.vAliq = valor(iss, {"vAliq", "Aliquota"});
        s.vISSQN = valor(iss, {"vISSQN", "ValorISSQN"});
        s.cMunFG = inteiro(iss, {"cMunFG", "MunicipioFatoGerador"}, 0);
        s.cListServ = texto(iss, {"cListServ", "CodigoServico"});
        s.cServTribMun = texto(iss, {"cServTribMun"});
        s.cNatOp = inteiro(iss, {"cNatOp"}, 0);
        // "0" is no code: a missing key gives the table's first value, iiSim
        s.indIncFisc = fiscal::StrToIndIncentivo(ok, texto(iss, {"indIncFisc"}, QStringLiteral("0")));
    }
}

// Totals are taken from the file and not summed from the items. A missing key gives 0 and
// overwrites what the document held, unlike the issuer's fields.
void LeitorIniCFe::lerTotais()
{
    const QString t = QStringLiteral("Total");
    TTotal &tot = m_cfe.Total;
    tot.ICMSTot.vICMS = valor(t, {"vICMS", "ValorICMS"});
    tot.ICMSTot.vProd = valor(t, {"vProd", "ValorProduto"});
    tot.ICMSTot.vDesc = valor(t, {"vDesc", "ValorDesconto"});
    tot.ICMSTot.vPIS = valor(t, {"vPIS", "ValorPIS"});
    tot.ICMSTot.vCOFINS = valor(t, {"vCOFINS", "ValorCOFINS"});
    tot.ICMSTot.vPISST = valor(t, {"vPISST", "ValorPISST"});
    tot.ICMSTot.vCOFINSST = valor(t, {"vCOFINSST", "ValorCOFINSST"});
    tot.ICMSTot.vOutro = valor(t, {"vOutro", "ValorOutrasDespesas"});
    tot.vCFe = valor(t, {"vCFe", "ValorNota"});
    tot.vCFeLei12741 = valor(t, {"vCFeLei12741", "vTotTrib"});
    const QString s = QStringLiteral("ISSQNtot");
    tot.ISSQNtot.vBC = valor(s, {"vBC", "ValorBaseISS"});
    tot.ISSQNtot.vISS = valor(s, {"vISS", "ValorISSQN"});
    tot.ISSQNtot.vPIS = valor(s, {"vPIS", "ValorPISISS"});
    tot.ISSQNtot.vCOFINS = valor(s, {"vCOFINS", "ValorCONFINSISS"});
    tot.ISSQNtot.vPISST = valor(s, {"vPISST", "ValorPISISSST"});
    tot.ISSQNtot.vCOFINSST = valor(s, {"vCOFINSST", "ValorCONFINSISSST"});
    const QString da = QStringLiteral("DescAcrEntr");
    // Each of the two amounts picks its section by itself: the key in Total wins, else DescAcrEntr
    // is read. One may come from Total and the other from DescAcrEntr.
    tot.DescAcrEntr.vAcresSubtot = valor(tem(t, {"vAcresSubtot"}) ? t : da, {"vAcresSubtot"});
    tot.DescAcrEntr.vDescSubtot = valor(tem(t, {"vDescSubtot"}) ? t : da, {"vDescSubtot"});
    // The change is listed among the totals in the INI but belongs to the payments in the
    // document.
    m_cfe.Pagto.vTroco = valor(t, {"vTroco"});
}

void LeitorIniCFe::lerPagamentos()
{
    // Compared in raw Currency units, so the limit is exact: a version of raw 900 or more takes
    // the cAut key, a lower one ignores it.
    const bool comAut = m_cfe.infCFe.versaoDadosEnt >= Currency::fromRaw(900);
    for (int i = 1; i <= 999; ++i) {
        const QString n = IniContador(i, 3);
        QString s = QStringLiteral("pag") + n;
        // The section name is chosen again for every number: "pag" first, then "Pagto" if that has
        // no cMP. The list ends when both are without one, whether the key is missing or empty.
        if (texto(s, {"cMP"}).isEmpty()) {
            s = QStringLiteral("Pagto") + n;
            if (texto(s, {"cMP"}).isEmpty())
                break;
        }
        TMPCollectionItem &mp = m_cfe.Pagto.New();
        bool ok = false;
        mp.cMP = StrToCodigoMP(ok, texto(s, {"cMP"}));
        mp.vMP = valor(s, {"vMP", "vPag"});
        mp.cAdmC = inteiro(s, {"cAdmC"}, 0);
        if (comAut)
            mp.cAut = texto(s, {"cAut"});
    }
}

void LeitorIniCFe::lerObservacoes()
{
    // Up to and including raw 700 the notes go into InfAdic.obsFisco, above it into the document's
    // own obsFisco. A version of raw 800 thus uses the newer place for notes but still reads no
    // cAut.
    const bool ateV07 = m_cfe.infCFe.versaoDadosEnt <= Currency::fromRaw(700);
    for (int i = 1; i <= 999; ++i) {
        const QString s = QStringLiteral("ObsFisco") + IniContador(i, 3);
        const QString campo = texto(s, {"xCampo", "Campo"}, QStringLiteral("FIM"));
        // A missing key, the word "FIM" and an empty text all end the list, so a blank field name
        // cannot produce a note.
        if (campo == QLatin1String("FIM") || campo.isEmpty())
            break;
        TobsFiscoCollectionItem &o = ateV07 ? m_cfe.InfAdic.obsFisco.New() : m_cfe.obsFisco.New();
        o.xCampo = campo;
        o.xTexto = texto(s, {"xTexto", "Texto"});
    }
}

} // namespace

// Fails in two ways that callers must both handle: an argument that is neither INI text nor an
// existing file throws, while an error during the reading itself returns false. The document is
// not cleared before reading, so fields whose keys are missing can keep their earlier values.
bool TCFe::LoadFromIni(const QString &IniArquivoOuString)
{
    const QString &arg = IniArquivoOuString;
    TNFeIniTexto ini;
    // All three characters together mark the argument as INI text; anything else is treated as a
    // file name.
    if (arg.contains(QLatin1Char('[')) && arg.contains(QLatin1Char(']')) && arg.contains(QLatin1Char('='))) {
        ini.Carregar(arg, TNFeIniTexto::Escapes::Trocar);
    } else {
        // Rejects what cannot be meant as a file name before the disk is touched: blank text, text
        // with both angle brackets as in XML, and anything of 255 characters or more.
        if (arg.trimmed().isEmpty() || (arg.contains(QLatin1Char('<')) && arg.contains(QLatin1Char('>'))) ||
            arg.size() >= 255)
            throw fiscal::EFscException(QStringLiteral("String INI informada não é válida."));
        if (!QFileInfo(arg).isFile())
            throw fiscal::EFscException(QStringLiteral("Arquivo: %1 não encontrado.").arg(arg));
        // The file's text goes through the same Carregar call with the same escape handling, so
        // both kinds of input are read alike from here on.
        ini.Carregar(LeTextoArquivoCFe(arg), TNFeIniTexto::Escapes::Trocar);
    }
    try {
        LeitorIniCFe(ini, *this).Ler();
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("CF-e INI: ") + QString::fromUtf8(e.what());
        // Discards the fields read before the error, so the caller is not left with a partly
        // filled document. The reason is found only in the log.
        Clear();
        return false;
    }
    return true;
}

} // namespace tavil::pos::fscCFe
