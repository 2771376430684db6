/*
 * Fills a CT-e tree from XML by selecting one group at a time in a single TLeitor and copying that
 * group's fields through small typed helpers. LerXml parses the text, checks the Id and version
 * attributes, then runs the group methods in turn, ending with the signature and protocol, which
 * are searched from the whole document again. The current group and m_versao are shared state: a
 * field read depends on the last Grupo call, and the version decides which layout rules apply. A
 * method therefore reads a group's own fields before opening a group inside it.
 */
#include "fiscal/cte/xml/cte_reader.h"

#include <QTime>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {

// Being noreturn lets Data and DataHora end on this call without a return value. The value is cut
// to 60 characters to keep the message short, and passing both arguments to one arg call keeps a
// "%1" inside the value from being replaced.
[[noreturn]] void valorInvalido(const QString &tag, const QString &valor)
{
    throw EConversaoErro(QStringLiteral("Tag <%1> com valor inválido: \"%2\"").arg(tag, valor.left(60)));
}

// The versao attribute as a lenient decimal ("." or ","; all but the last separator dropped); -1 when
// absent or unreadable.
double versaoLida(const QString &texto)
{
    QString n = texto.trimmed();
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    // Drops separators from the left until one remains: "3,00" becomes "3.00", and "1.234,56"
    // becomes "1234.56".
    while (n.count(QLatin1Char('.')) > 1)
        n.remove(n.indexOf(QLatin1Char('.')), 1);
    bool ok = false;
    const double v = n.toDouble(&ok);
    // LerXml refuses a negative version, so -1 serves as the failure mark.
    return n.isEmpty() || !ok ? -1 : v;
}

// The toma code of a taker group. The GTV-e's group is itself named toma and holds the code in a toma
// element of its own: the innermost one is the code.
QString codigoDoTomador(const xmlNode *grupo)
{
    const xmlNode *codigo = nullptr;
    // Goes down one level per turn, following the first toma child. For a toma group holding a
    // toma element with "1", codigo points first to the group and then to the element, so the
    // result is "1". A group with another name, such as toma3, is passed through without becoming
    // the code, and a null group gives an empty text.
    for (const xmlNode *n = grupo; n;) {
        if (nomeLocal(n) == QLatin1String("toma"))
            codigo = n;
        const xmlNode *proximo = nullptr;
        for (const xmlNode *c = n->children; c && !proximo; c = c->next) {
            if (c->type == XML_ELEMENT_NODE && nomeLocal(c) == QLatin1String("toma"))
                proximo = c;
        }
        n = proximo;
    }
    return codigo ? shared::TiraEspacos(textoNo(codigo)) : QString();
}

} // namespace

TCTeR::TCTeR(TCTe &AOwner) : m_cte(&AOwner)
{
    RegistraLeitorEventosCTe();
}

QString TCTeR::Texto(const QString &tag, const QString &parada)
{
    return m_leitor.rCampo(T::tcStr, tag, parada).toString();
}

bool TCTeR::Presente(const QString &tag)
{
    // An element that is there but empty counts as absent.
    return !Texto(tag).isEmpty();
}

int TCTeR::Inteiro(const QString &tag)
{
    return m_leitor.rCampo(T::tcInt, tag).toInt();
}

int TCTeR::InteiroEstrito(const QString &tag)
{
    const QString texto = Texto(tag);
    bool ok = false;
    const int v = texto.toInt(&ok);
    // Empty text, letters and numbers beyond the int range all fail here, while leading zeros are
    // accepted: "00000012" reads as 12.
    if (texto.isEmpty() || !ok)
        valorInvalido(tag, texto);
    return v;
}

Currency TCTeR::Decimal(const QString &tag)
{
    return ConverteDecimalLido(T::tcDe4, Texto(tag), tag);
}

double TCTeR::Real(const QString &tag)
{
    return m_leitor.rCampo(T::tcDe6, tag).toDouble();
}

TDateTime TCTeR::Data(const QString &tag)
{
    // The text is read apart from its conversion so that a failure can be reported with the tag
    // and the original value.
    const QString texto = Texto(tag);
    try {
        return TDateTime(ConverteCampoLido(T::tcDat, texto, tag).toDouble());
    } catch (const EConversaoErro &) {
        valorInvalido(tag, texto);
    }
}

TDateTime TCTeR::DataHora(const QString &tag)
{
    const QString texto = Texto(tag);
    try {
        return TDateTime(ConverteCampoLido(T::tcDatHor, texto, tag).toDouble());
    } catch (const EConversaoErro &) {
        valorInvalido(tag, texto);
    }
}

TDateTime TCTeR::Hora(const QString &tag)
{
    const QString texto = Texto(tag);
    QTime hora = QTime::fromString(texto, QStringLiteral("hh:mm:ss"));
    // Seconds are tried first, then the short form: "14:30:00" and "14:30" give the same time,
    // while "25:00" fits neither format and throws.
    if (!hora.isValid())
        hora = QTime::fromString(texto, QStringLiteral("hh:mm"));
    if (!hora.isValid())
        valorInvalido(tag, texto);
    return TDateTime::fromTime(hora);
}

// Tests for a group and selects it in one step: after a true result the field helpers read from
// that group. A level is searched inside the group selected one level above, and item counts from
// 1, so a loop over a repeated group runs until the first false.
bool TCTeR::Grupo(int nivel, const QString &tag, int item)
{
    return !m_leitor.rExtrai(nivel, tag, {}, item).isEmpty();
}

// Reads from whatever group is current, so the caller selects the address group first. CEP is kept
// as a number, so "01310100" becomes 1310100 and its leading zero has to be put back when it is
// formatted.
void TCTeR::LerEndereco(TEndereco &e)
{
    e.xLgr = Texto(QStringLiteral("xLgr"));
    e.nro = Texto(QStringLiteral("nro"));
    e.xCpl = Texto(QStringLiteral("xCpl"));
    e.xBairro = Texto(QStringLiteral("xBairro"));
    e.cMun = Inteiro(QStringLiteral("cMun"));
    e.xMun = Texto(QStringLiteral("xMun"));
    e.CEP = Inteiro(QStringLiteral("CEP"));
    e.UF = Texto(QStringLiteral("UF"));
    e.cPais = Inteiro(QStringLiteral("cPais"));
    e.xPais = Texto(QStringLiteral("xPais"));
}

bool TCTeR::LerXml()
{
    TCTe &cte = *m_cte;
    // Starts from the whole text; the parse error and the document are examined before any
    // attribute is read, which separates malformed text from empty text.
    m_leitor.setGrupo(m_leitor.Arquivo());
    if (!m_leitor.ErroXML().isEmpty())
        throw EFscException(QStringLiteral("O arquivo não é um XML válido (%1); nada foi lido.")
                                .arg(m_leitor.ErroXML().trimmed()));
    if (!m_leitor.Documento())
        throw EFscException(QStringLiteral("O arquivo está vazio; nada foi lido."));

    cte.infCTe.Id = m_leitor.rAtributo(QStringLiteral("infCte Id")).toString();
    // An Id without a single digit is treated as missing, even when the attribute exists.
    if (shared::ApenasNumeros(cte.infCTe.Id).isEmpty())
        throw EFscException(QStringLiteral("Não encontrei o atributo: Id"));
    cte.infCTe.versao = versaoLida(m_leitor.rAtributo(QStringLiteral("infCte versao")).toString());
    if (cte.infCTe.versao < 0)
        throw EFscException(QStringLiteral("Não encontrei o atributo: versao"));
    bool ok = false;
    // Must come before the group methods, because regras3 depends on it.
    m_versao = DblToVersaoCTe(ok, cte.infCTe.versao);

    LerIde();
    LerTomadores();
    LerCompl();

    LerEmit();
    LerToma();
    LerRem();
    LerExped();
    LerReceb();
    LerDest();
    LerGTVe();
    LerVPrest();
    LerImp();

    LerInfCTeNorm();
    LerReferencias();

    // Moves the reader back to the whole document, so it runs after the methods that depend on
    // earlier selections.
    LerAssinaturaSuplProtocolo();
    return true;
}

void TCTeR::LerIde()
{
    TIde &ide = m_cte->ide;
    if (!Grupo(1, QStringLiteral("ide")))
        return;
    ide.cUF = Inteiro(QStringLiteral("cUF"));
    // cCT, CFOP and mod are strict: a missing or unreadable one stops the whole read, while serie,
    // nCT and the municipality codes are read leniently.
    ide.cCT = InteiroEstrito(QStringLiteral("cCT"));
    ide.CFOP = InteiroEstrito(QStringLiteral("CFOP"));
    ide.natOp = Texto(QStringLiteral("natOp"));
    if (!regras3())
        CodigoSePresente(ide.forPag, StrToFormaPagamentoCTe, QStringLiteral("forPag"));
    ide.modelo = InteiroEstrito(QStringLiteral("mod"));
    ide.serie = Inteiro(QStringLiteral("serie"));
    ide.nCT = Inteiro(QStringLiteral("nCT"));
    ide.dhEmi = DataHora(QStringLiteral("dhEmi"));
    ide.tpImp = Codigo(StrToTipoImpressao, QStringLiteral("tpImp"));
    ide.tpEmis = Codigo(StrToTipoEmissao, QStringLiteral("tpEmis"));
    ide.cDV = Inteiro(QStringLiteral("cDV"));
    ide.tpAmb = Codigo(StrToTipoAmbiente, QStringLiteral("tpAmb"));
    ide.tpCTe = Codigo(StrToTipoCTe, QStringLiteral("tpCTe"));
    ide.procEmi = Codigo(StrToProcessoEmissao, QStringLiteral("procEmi"));
    ide.verProc = Texto(QStringLiteral("verProc"));
    // Just the text "1" means yes; an absent or different value means no. Under layout 2.00 the
    // field keeps its earlier value.
    if (regras3())
        ide.indGlobalizado = Texto(QStringLiteral("indGlobalizado")) == QLatin1String("1")
                                 ? TIndicador::tiSim
                                 : TIndicador::tiNao;
    ide.refCTe = Texto(QStringLiteral("refCTE"));
    ide.cMunEnv = Inteiro(QStringLiteral("cMunEnv"));
    ide.xMunEnv = Texto(QStringLiteral("xMunEnv"));
    ide.UFEnv = Texto(QStringLiteral("UFEnv"));
    ide.modal = Codigo(StrToModal, QStringLiteral("modal"));
    ide.tpServ = Codigo(StrToTipoServico, QStringLiteral("tpServ"));
    ide.cMunIni = Inteiro(QStringLiteral("cMunIni"));
    ide.xMunIni = Texto(QStringLiteral("xMunIni"));
    ide.UFIni = Texto(QStringLiteral("UFIni"));
    ide.cMunFim = Inteiro(QStringLiteral("cMunFim"));
    ide.xMunFim = Texto(QStringLiteral("xMunFim"));
    ide.UFFim = Texto(QStringLiteral("UFFim"));
    // Converted when present, so an absent retira is not mistaken for the conversion's first
    // value.
    CodigoSePresente(ide.retira, StrToRetira, QStringLiteral("retira"));
    ide.xDetRetira = Texto(QStringLiteral("xDetRetira"));
    if (regras3())
        ide.indIEToma = Codigo(StrToIndIEDest, QStringLiteral("indIEToma"));
    ide.dhSaidaOrig = DataHora(QStringLiteral("dhSaidaOrig"));
    ide.dhChegadaDest = DataHora(QStringLiteral("dhChegadaDest"));
    ide.dhCont = DataHora(QStringLiteral("dhCont"));
    ide.xJust = Texto(QStringLiteral("xJust"));

    // Clearing before the loop keeps a second read into the same tree from doubling the list.
    ide.infPercurso.Clear();
    for (int i = 1; Grupo(2, QStringLiteral("infPercurso"), i); ++i)
        ide.infPercurso.New().UFPer = Texto(QStringLiteral("UFPer"));
}

void TCTeR::LerTomadores()
{
    TIde &ide = m_cte->ide;
    if (!Grupo(1, QStringLiteral("ide")))
        return;
    // The plain name comes last because the code element inside the other groups is also called
    // toma; searching for it first could stop at that element instead of the group.
    for (const char *tag : {"toma03", "toma3", "toma"}) {
        const TLeitorGrupo g = m_leitor.rExtrai(2, QString::fromLatin1(tag));
        if (!g.isEmpty()) {
            bool ok = false;
            ide.toma03.Toma = StrToTomador(ok, codigoDoTomador(g.no()));
            break;
        }
    }

    // Selects ide again before looking for the alternative taker group. The second name is tried
    // when the first is not found, and whichever is found becomes the current group.
    Grupo(1, QStringLiteral("ide"));
    if (!Grupo(2, QStringLiteral("toma4")) && !Grupo(2, QStringLiteral("tomaTerceiro")))
        return;
    TToma4 &t = ide.toma4;
    t.toma = Codigo(StrToTomador, QStringLiteral("toma"));
    // Copies the code so that toma03.Toma holds the taker's code for both kinds of group,
    // replacing what the loop above may have set.
    ide.toma03.Toma = t.toma;
    t.CNPJCPF = CNPJCPF();
    t.IE = Texto(QStringLiteral("IE"));
    t.xNome = Texto(QStringLiteral("xNome"));
    t.xFant = Texto(QStringLiteral("xFant"));
    t.fone = Texto(QStringLiteral("fone"));
    t.email = Texto(QStringLiteral("email"));
    if (Grupo(3, QStringLiteral("enderToma")))
        LerEndereco(t.enderToma);
}

void TCTeR::LerCompl()
{
    TCompl &c = m_cte->Compl;
    if (!Grupo(1, QStringLiteral("compl")))
        return;
    c.xCaracAd = Texto(QStringLiteral("xCaracAd"));
    c.xCaracSer = Texto(QStringLiteral("xCaracSer"));
    c.xEmi = Texto(QStringLiteral("xEmi"));
    c.origCalc = Texto(QStringLiteral("origCalc"));
    c.destCalc = Texto(QStringLiteral("destCalc"));
    c.xObs = Texto(QStringLiteral("xObs"));

    if (Grupo(2, QStringLiteral("fluxo"))) {
        c.fluxo.xOrig = Texto(QStringLiteral("xOrig"));
        c.fluxo.xDest = Texto(QStringLiteral("xDest"));
        c.fluxo.xRota = Texto(QStringLiteral("xRota"));
        c.fluxo.pass.Clear();
        for (int i = 1; Grupo(3, QStringLiteral("pass"), i); ++i)
            c.fluxo.pass.New().xPass = Texto(QStringLiteral("xPass"));
    }

    // Searches at level 2, so it relies on compl still being the selected level 1 group.
    LerEntrega();

    // Both lists have the same item type and layout, so one loop serves them. xCampo is an
    // attribute of the item, while xTexto is an element inside it.
    for (auto [tag, lista] : {std::pair{"ObsCont", &c.ObsCont}, std::pair{"ObsFisco", &c.ObsFisco}}) {
        lista->Clear();
        for (int i = 1; Grupo(2, QString::fromLatin1(tag), i); ++i) {
            TObsContCollectionItem &obs = lista->New();
            obs.xCampo = m_leitor.rAtributo(QStringLiteral("xCampo")).toString();
            obs.xTexto = Texto(QStringLiteral("xTexto"));
        }
    }
}

void TCTeR::LerEntrega()
{
    TEntrega &e = m_cte->Compl.Entrega;
    // Reset before the search, so a compl without Entrega ends as "not informed" instead of
    // keeping the kinds of an earlier read.
    e.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
    e.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
    if (!Grupo(2, QStringLiteral("Entrega")))
        return;
    // The kind comes from which group exists, and tpPer or tpHor is stored beside it. The tests
    // are independent: if two date groups were present, the later test would decide TipoData. Date
    // and time are settled separately.
    if (Grupo(3, QStringLiteral("semData"))) {
        e.TipoData = TpcteTipoDataPeriodo::tdSemData;
        e.semData.tpPer = Codigo(StrToTipoDataPeriodo, QStringLiteral("tpPer"));
    }
    if (Grupo(3, QStringLiteral("comData"))) {
        e.TipoData = TpcteTipoDataPeriodo::tdNaData;
        e.comData.tpPer = Codigo(StrToTipoDataPeriodo, QStringLiteral("tpPer"));
        e.comData.dProg = Data(QStringLiteral("dProg"));
    }
    if (Grupo(3, QStringLiteral("noPeriodo"))) {
        e.TipoData = TpcteTipoDataPeriodo::tdNoPeriodo;
        e.noPeriodo.tpPer = Codigo(StrToTipoDataPeriodo, QStringLiteral("tpPer"));
        e.noPeriodo.dIni = Data(QStringLiteral("dIni"));
        e.noPeriodo.dFim = Data(QStringLiteral("dFim"));
    }
    if (Grupo(3, QStringLiteral("semHora"))) {
        e.TipoHora = TpcteTipoHorarioIntervalo::thSemHorario;
        e.semHora.tpHor = Codigo(StrToTipoHorarioIntervalo, QStringLiteral("tpHor"));
    }
    if (Grupo(3, QStringLiteral("comHora"))) {
        e.TipoHora = TpcteTipoHorarioIntervalo::thNoHorario;
        e.comHora.tpHor = Codigo(StrToTipoHorarioIntervalo, QStringLiteral("tpHor"));
        e.comHora.hProg = Hora(QStringLiteral("hProg"));
    }
    if (Grupo(3, QStringLiteral("noInter"))) {
        e.TipoHora = TpcteTipoHorarioIntervalo::thNoIntervalo;
        e.noInter.tpHor = Codigo(StrToTipoHorarioIntervalo, QStringLiteral("tpHor"));
        e.noInter.hIni = Hora(QStringLiteral("hIni"));
        e.noInter.hFim = Hora(QStringLiteral("hFim"));
    }
}

void TCTeR::LerAssinaturaSuplProtocolo()
{
    TCTe &cte = *m_cte;
    // These groups stand outside infCte, so the search has to start from the whole text again.
    m_leitor.setGrupo(m_leitor.Arquivo());
    cte.signature.URI = m_leitor.rAtributo(QStringLiteral("Reference URI")).toString();
    cte.signature.DigestValue = Texto(QStringLiteral("DigestValue"));
    cte.signature.SignatureValue = Texto(QStringLiteral("SignatureValue"));
    cte.signature.X509Certificate = Texto(QStringLiteral("X509Certificate"));

    if (Grupo(1, QStringLiteral("infCTeSupl"))) {
        QString qr = Texto(QStringLiteral("qrCodCTe"));
        // Removes the nine characters of a CDATA opening and the three of its closing when they
        // appear as literal text; a code without them stays unchanged.
        if (const qsizetype i = qr.indexOf(QLatin1String("<![CDATA[")); i >= 0)
            qr.remove(i, 9);
        if (const qsizetype i = qr.indexOf(QLatin1String("]]>")); i >= 0)
            qr.remove(i, 3);
        cte.infCTeSupl.qrCodCTe = qr;
    }

    // A document without a protocol leaves procCTe as the tree had it.
    if (Grupo(1, QStringLiteral("protCTe"))) {
        TProcCTe &p = cte.procCTe;
        p.tpAmb = Codigo(StrToTipoAmbiente, QStringLiteral("tpAmb"));
        p.verAplic = Texto(QStringLiteral("verAplic"));
        p.chCTe = Texto(QStringLiteral("chCTe"));
        p.dhRecbto = DataHora(QStringLiteral("dhRecbto"));
        p.nProt = Texto(QStringLiteral("nProt"));
        p.digVal = Texto(QStringLiteral("digVal"));
        p.cStat = Inteiro(QStringLiteral("cStat"));
        p.xMotivo = Texto(QStringLiteral("xMotivo"));
        p.cMsg = Inteiro(QStringLiteral("cMsg"));
        p.xMsg = Texto(QStringLiteral("xMsg"));
    }
}

void LerCTeXml(TCTe &cte, const QString &xml)
{
    TCTeR leitor(cte);
    // The text must be set before LerXml. The boolean result is not needed, because failures
    // arrive as exceptions.
    leitor.Leitor().setArquivo(xml);
    leitor.LerXml();
}

} // namespace tavil::fiscal::cte
