/*
 * Holds a CF-e cancellation, writes it as XML and reads it back. TCFeCanc keeps the tree and the
 * last text, TCFeCancW writes the tree in document order, and TCFeCancR clears the tree and fills
 * it from a text. The writer's flag chooses between the request, with little more than the
 * cancelled key and the station's identification, and the full document. GetAsXMLString and
 * SaveToFile reuse the held text, so a changed field shows only after a new GerarXML.
 */
#include "pos/sat/cfe_canc.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/xml_documento.h"
#include "pos/sat/cfe.h"
#include "pos/sat/cfe_reader.h"

namespace tavil::pos::fscCFeCanc {

using fscCFe::SomenteDigitosCFe;
using T = fiscal::TfscTipoCampo;

namespace {

QString L(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// --- document ------------------------------------------------------------------------------------------

void TCFeCanc::Clear()
{
    infCFe.versao = 0; // its issue date-time stays as it was
    infCFe.ID.clear();
    infCFe.chCanc.clear();
    ide.cUF = 0;
    ide.modelo = 0;
    ide.nserieSAT = 0;
    ide.numeroCaixa = 0;
    ide.CNPJ.clear();
    ide.signAC.clear();
    Emit = TEmit();
    ClearSessao();
}

// Empties what belongs to one cancellation; infCFe, the emitter and the station's identification
// in ide stay. The held text goes too, otherwise GetAsXMLString would return the previous
// cancellation.
void TCFeCanc::ClearSessao()
{
    m_xmlOriginal.clear();
    NomeArquivo.clear();
    ide.cNF = 0;
    ide.nCFe = 0;
    ide.limpaEmissao();
    ide.cDV = 0;
    ide.assinaturaQRCODE.clear();
    Dest = TDest();
    Total.vCFe = Currency();
    InfAdic.obsFisco.Clear();
    signature.Clear();
}

QString TCFeCanc::GerarXML(bool ApenasTagsAplicacao)
{
    TCFeCancW escritor(*this);
    escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
    escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    // The result is not tested: alerts do not hold the text back, and it is kept and returned even
    // when a field failed its check.
    escritor.GerarXml(ApenasTagsAplicacao);
    m_xmlOriginal = escritor.Gerador.ArquivoFormatoXML;
    return m_xmlOriginal;
}

QString TCFeCanc::GetAsXMLString()
{
    // After GerarXML(true) the held text is the request, and that is what comes back here and what
    // SaveToFile writes until the text is replaced or emptied.
    return m_xmlOriginal.isEmpty() ? GerarXML(false) : m_xmlOriginal;
}

void TCFeCanc::SetXMLString(const QString &AValue)
{
    TCFeCancR leitor(*this);
    leitor.Leitor.setArquivo(fscCFe::DeclaraUtf8(AValue) ? fscCFe::SemDeclaracaoXml(AValue) : AValue);
    leitor.LerXml();
    // LerXml starts by clearing the document, the held text included, so the text is stored after
    // it. If LerXml throws, m_xmlOriginal stays empty.
    m_xmlOriginal = AValue;
}

bool TCFeCanc::LoadFromFile(const QString &AFileName)
{
    SetXMLString(fscCFe::LeTextoArquivoCFe(AFileName));
    // Set after the reading, because the Clear inside it empties NomeArquivo.
    NomeArquivo = AFileName;
    return true;
}

bool TCFeCanc::SaveToFile(const QString &AFileName)
{
    // With no text held, saving first generates the full document and keeps it, so a save can fill
    // m_xmlOriginal.
    fscCFe::GravaTextoArquivoCFe(AFileName, GetAsXMLString());
    NomeArquivo = AFileName;
    return true;
}

// --- writer -------------------------------------------------------------------------------------------

TCFeCancW::TCFeCancW(TCFeCanc &canc) : CFeCanc(canc)
{
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

QString TCFeCancW::ObterNomeArquivo() const
{
    return SomenteDigitosCFe(CFeCanc.infCFe.ID) + QStringLiteral("-can-cfe.xml");
}

bool TCFeCancW::GerarXml(bool ApenasTagsAplicacao)
{
    const bool full = !ApenasTagsAplicacao;
    const TInfCFe &inf = CFeCanc.infCFe;
    Gerador.ArquivoFormatoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (Gerador.Opcoes.IdentarXML)
        Gerador.ArquivoFormatoXML += QStringLiteral("\r\n");
    Gerador.ArquivoFormatoTXT.clear();
    // Emptied at the start so that the return value, true when there are no alerts, speaks of this
    // run alone.
    Gerador.ListaDeAlertas.clear();

    Gerador.wGrupo(QStringLiteral("CFeCanc"));
    QString abre = QStringLiteral("infCFe");
    const QString chave = SomenteDigitosCFe(inf.ID);
    if (full) {
        // Two decimals, whatever the value: 0.1 is written as 0.10 and 0.08 as 0.08.
        abre += QStringLiteral(" versao=\"%1\"").arg(QString::number(inf.versao, 'f', 2));
        // Identified as the device identifies it, so that the signature's reference finds it.
        abre += QStringLiteral(" Id=\"%1\"").arg(chave.isEmpty() ? QString() : QStringLiteral("CFe") + chave);
    }
    // The opening tag is put together as raw text, so the value is escaped here; a quote in it
    // would otherwise end the attribute early. Unlike versao and Id, chCanc goes into both forms.
    abre += QStringLiteral(" chCanc=\"%1\"").arg(fiscal::EscapaXML(inf.chCanc));
    Gerador.wGrupo(abre);
    if (full) {
        // Written as eight and six digits: those are the lengths checked.
        if (!inf.dEmi().isZero())
            Gerador.wCampo(T::tcDatCFe, QStringLiteral("A07"), QStringLiteral("dEmi"), 8, 8, 0, inf.dEmi(),
                           L("Data de emissão"));
        // A time of 0 counts as none and is left out; ide treats its own hEmi the same way.
        if (!inf.hEmi().isZero())
            Gerador.wCampo(T::tcHorCFe, QStringLiteral("A08"), QStringLiteral("hEmi"), 6, 6, 0, inf.hEmi(),
                           L("Hora de emissão"));
    }
    gerarIde(full);
    // The emit and total groups are opened and closed in both forms; the request carries them
    // empty.
    Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    if (full)
        gerarEmit();
    Gerador.wGrupo(QStringLiteral("/emit"));
    Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // The request names the customer only below layout 0.07: versao 0.06 writes the number, 0.07
    // leaves dest empty. A versao still at 0 after Clear counts as below. The full document writes
    // it at any layout, and a number without digits is skipped in both forms.
    if ((full || inf.versao < 0.07) && !SomenteDigitosCFe(CFeCanc.Dest.CNPJCPF).isEmpty())
        Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFeCanc.Dest.CNPJCPF, false,
                              true);
    Gerador.wGrupo(QStringLiteral("/dest"));
    Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    if (full)
        Gerador.wCampo(T::tcDe2, QStringLiteral("W11"), QStringLiteral("vCFe"), 1, 15, 1, CFeCanc.Total.vCFe,
                       L("Valor Total do CF-e"));
    Gerador.wGrupo(QStringLiteral("/total"));
    // Without observations the group is absent altogether; with them the request carries only the
    // empty pair of tags, and the full document their content.
    if (!CFeCanc.InfAdic.obsFisco.isEmpty()) {
        Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
        if (full)
            gerarInfAdic();
        Gerador.wGrupo(QStringLiteral("/infAdic"));
    }
    Gerador.wGrupo(QStringLiteral("/infCFe"));

    // Placed after infCFe is closed and before CFeCanc is, which makes the signature a sibling of
    // infCFe, not a child.
    fscCFe::GeraAssinaturaCFe(CFeCanc.signature, Gerador, Opcoes.GerarTagAssinatura, inf.ID);
    Gerador.wGrupo(QStringLiteral("/CFeCanc"));
    return Gerador.ListaDeAlertas.isEmpty();
}

// The request gets only CNPJ, signAC and numeroCaixa; the document's numbers, its date and time
// and the QR code signature are written in the full form alone. The order of the calls is the
// order of the elements, which is why the condition on full appears twice.
void TCFeCancW::gerarIde(bool full)
{
    const Tide &ide = CFeCanc.ide;
    Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    if (full) {
        Gerador.wCampo(T::tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, QVariant(ide.cUF),
                       L("Código IBGE da UF"));
        // The field's own check covers the number of digits; this one asks whether the code is a
        // valid state code. It only adds an alert, as cUF has already been written.
        if (!fiscal::CodigoUFValido(ide.cUF))
            Gerador.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), L("Código IBGE da UF"),
                            L("Conteúdo inválido"));
        // Passed as text with leading zeros: cNF 123 goes out as 000123, the six characters
        // checked here.
        Gerador.wCampo(T::tcStr, QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, 1,
                       QVariant(QStringLiteral("%1").arg(ide.cNF, 6, 10, QLatin1Char('0'))),
                       L("Código do Documento Fiscal"));
        Gerador.wCampo(T::tcInt, QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 1, QVariant(ide.modelo),
                       L("Modelo do Documento Fiscal"));
        Gerador.wCampo(T::tcInt, QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 1,
                       QVariant(ide.nserieSAT), L("Série do Documento Fiscal"));
        Gerador.wCampo(T::tcInt, QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 1, QVariant(ide.nCFe),
                       L("Número do Cupom Fiscal Eletronico"));
        Gerador.wCampo(T::tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 8, 8, 1, ide.dEmi(),
                       L("Data de emissão"));
        if (!ide.hEmi().isZero())
            Gerador.wCampo(T::tcHorCFe, QStringLiteral("B08"), QStringLiteral("hEmi"), 6, 6, 0, ide.hEmi(),
                           L("Hora de emissão"));
        Gerador.wCampo(T::tcInt, QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, 1, QVariant(ide.cDV),
                       L("Digito Verificador"));
    }
    Gerador.wCampoCNPJCPF(QStringLiteral("B10"), QStringLiteral("B10"), ide.CNPJ, true, true);
    Gerador.wCampo(T::tcStr, QStringLiteral("B11"), QStringLiteral("signAC"), 344, 344, 1,
                   QVariant(ide.signAC), L("Assinatura do Aplicativo Comercial"));
    if (full)
        Gerador.wCampo(T::tcStr, QStringLiteral("B12"), QStringLiteral("assinaturaQRCODE"), 441, 441, 1,
                       QVariant(ide.assinaturaQRCODE), L("Assinatura Digital para uso em QRCODE"));
    Gerador.wCampo(T::tcInt, QStringLiteral("B13"), QStringLiteral("numeroCaixa"), 3, 3, 1,
                   QVariant(ide.numeroCaixa), L("Número do Caixa ao qual o SAT está conectado"));
    Gerador.wGrupo(QStringLiteral("/ide"));
}

void TCFeCancW::gerarEmit()
{
    const TEmit &e = CFeCanc.Emit;
    // Shortens the calls for text fields. The ids and tags are plain ASCII, while the descriptions
    // carry accents and so go through L, which reads them as UTF-8.
    auto str = [&](const char *id, const char *tag, int min, int max, int occ, const QString &v,
                   const char *desc) {
        Gerador.wCampo(T::tcStr, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, occ,
                       QVariant(v), L(desc));
    };
    Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), e.CNPJ, true, true);
    str("C03", "xNome", 1, 60, 1, e.xNome, "Razão social ou Nome");
    str("C04", "xFant", 1, 60, 0, e.xFant, "Razão social ou Nome");
    const TenderEmit &end = e.EnderEmit;
    Gerador.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    str("C06", "xLgr", 2, 60, 1, end.xLgr, "Logradouro");
    str("C07", "nro", 1, 60, 1, fscCFe::AjustaNroCFe(end.nro, Opcoes.AjustarTagNro), "Número do Logradouro");
    str("C08", "xCpl", 1, 60, 0, end.xCpl, "Complemento");
    str("C09", "xBairro", 2, 60, 1, end.xBairro, "Bairro");
    str("C10", "xMun", 2, 60, 1, end.xMun, "Nome do município");
    Gerador.wCampo(T::tcInt, QStringLiteral("C11"), QStringLiteral("CEP"), 8, 8, 1, QVariant(end.CEP),
                   L("CEP"));
    Gerador.wGrupo(QStringLiteral("/enderEmit"));
    const QString ie = SomenteDigitosCFe(e.IE);
    // Fewer than 12 digits are filled up with blanks on the right: a nine-digit IE gets three, and
    // an empty one becomes twelve blanks. Longer ones go as they are.
    Gerador.wCampo(T::tcStrOrig, QStringLiteral("C12"), QStringLiteral("IE"), 2, 14, 1,
                   QVariant(ie.size() < 12 ? ie.leftJustified(12, QLatin1Char(' ')) : ie),
                   L("Inscrição Estadual"));
    str("C13", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
}

void TCFeCancW::gerarInfAdic()
{
    const TobsFiscoCollection &obs = CFeCanc.InfAdic.obsFisco;
    // Only an alert: with 11 observations the loop below still writes 11.
    if (obs.Count() > 10)
        Gerador.wAlerta(
            QStringLiteral("Z03"), QStringLiteral("obsFisco"), L("Observações de interesse do Fisco"),
            L("Número de ocorrências maior que o máximo permitido - Máximo ") + QStringLiteral("10"));
    // The id of the obsFisco group follows the layout, Z04 below 0.08 and ZA02 from 0.08 on; the
    // ids of the fields inside it do not change.
    const QString idGrupo = CFeCanc.infCFe.versao < 0.08 ? QStringLiteral("Z04") : QStringLiteral("ZA02");
    for (const TobsFiscoCollectionItem &o : obs) {
        const QString campo = o.xCampo.trimmed();
        Gerador.wGrupo(QStringLiteral("obsFisco xCampo=\"%1\"").arg(fiscal::EscapaXML(campo)), idGrupo);
        // The trimmed name is measured, so 20 characters with blanks around them pass and a name
        // of blanks alone raises the alert for no value. Either way the group is still written.
        if (campo.size() > 20)
            Gerador.wAlerta(QStringLiteral("Z04"), QStringLiteral("xCampo"), L("Identificação do Campo"),
                            L("Tamanho maior que o máximo permitido"));
        else if (campo.isEmpty())
            Gerador.wAlerta(QStringLiteral("Z04"), QStringLiteral("xCampo"), L("Identificação do Campo"),
                            L("Nenhum valor informado"));
        Gerador.wCampo(T::tcStr, QStringLiteral("Z05"), QStringLiteral("xTexto"), 1, 60, 1,
                       QVariant(o.xTexto), L("Conteúdo do Campo"));
        Gerador.wGrupo(QStringLiteral("/obsFisco"));
    }
}

// --- reader -------------------------------------------------------------------------------------------

bool TCFeCancR::LerXml()
{
    TCFeCanc &c = CFeCanc;
    // Whatever the text lacks keeps its cleared value. The exception is the issue date-time of
    // infCFe, which Clear leaves alone, so a text without those elements does not change it.
    c.Clear();
    // These helpers read from the group that rExtrai took last, so each group has to be extracted
    // before its fields are asked for.
    auto str = [&](const char *tag) { return Leitor.rCampo(T::tcStr, QString::fromLatin1(tag)).toString(); };
    auto inteiro = [&](const char *tag) { return Leitor.rCampo(T::tcInt, QString::fromLatin1(tag)).toInt(); };
    // One try covers both parts: a bad date skips the time as well, while a bad time leaves the
    // date already set. Neither stops the reading of the rest.
    auto data = [&](auto &destino) {
        try {
            destino.setdEmi(
                platform::TDateTime(fiscal::ConverteCampoLido(T::tcDatCFe, str("dEmi"), "dEmi").toDouble()));
            destino.sethEmi(
                platform::TDateTime(fiscal::ConverteCampoLido(T::tcHorCFe, str("hEmi"), "hEmi").toDouble()));
        } catch (const fiscal::EConversaoErro &) {
        }
    };
    if (const fiscal::TLeitorGrupo g = Leitor.rExtrai(1, QStringLiteral("infCFe")); !g.isEmpty()) {
        // Put in capitals first so that the prefix goes in any spelling: CFe3524 becomes CFE3524
        // and then 3524. The writer adds the prefix again when it writes Id.
        QString id = fiscal::atributo(g.no(), "Id").toUpper();
        id.remove(QStringLiteral("CFE"));
        c.infCFe.ID = id;
        c.infCFe.versao = fscCFe::VersaoCFeLida(fiscal::atributo(g.no(), "versao"), Currency()).toDouble();
        c.infCFe.chCanc = fiscal::atributo(g.no(), "chCanc");
        // The cancellation's own issue fields: the children of infCFe, not those of ide.
        if (xmlNode *d = fiscal::filhoPorNome(g.no(), "dEmi")) {
            // Date and time each have their own try here, unlike in ide, so a bad dEmi does not
            // keep hEmi from being read.
            try {
                c.infCFe.setdEmi(platform::TDateTime(
                    fiscal::ConverteCampoLido(T::tcDatCFe, fiscal::textoNo(d).trimmed(), "dEmi").toDouble()));
            } catch (const fiscal::EConversaoErro &) {
            }
        }
        if (xmlNode *h = fiscal::filhoPorNome(g.no(), "hEmi")) {
            try {
                c.infCFe.sethEmi(platform::TDateTime(
                    fiscal::ConverteCampoLido(T::tcHorCFe, fiscal::textoNo(h).trimmed(), "hEmi").toDouble()));
            } catch (const fiscal::EConversaoErro &) {
            }
        }
    }
    if (!Leitor.rExtrai(1, QStringLiteral("ide")).isEmpty()) {
        Tide &ide = c.ide;
        ide.cUF = inteiro("cUF");
        ide.cNF = inteiro("cNF");
        ide.modelo = inteiro("mod");
        ide.nserieSAT = inteiro("nserieSAT");
        ide.nCFe = inteiro("nCFe");
        data(ide);
        ide.cDV = inteiro("cDV");
        ide.CNPJ = Leitor.rCampo(T::tcEsp, QStringLiteral("CNPJ")).toString();
        ide.signAC = str("signAC");
        ide.assinaturaQRCODE = str("assinaturaQRCODE");
        ide.numeroCaixa = inteiro("numeroCaixa");
    }
    if (!Leitor.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
        TEmit &e = c.Emit;
        e.CNPJ = Leitor.rCampoCNPJCPF();
        e.xNome = str("xNome");
        e.xFant = str("xFant");
        e.IE = str("IE");
        e.IM = str("IM");
        // Extracted after the emitter's own fields, because from here on the fields come from the
        // inner group; xNome or IE asked for later would be looked for in the address.
        if (!Leitor.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) {
            e.EnderEmit.xLgr = str("xLgr");
            e.EnderEmit.nro = str("nro");
            e.EnderEmit.xCpl = str("xCpl");
            e.EnderEmit.xBairro = str("xBairro");
            e.EnderEmit.xMun = str("xMun");
            e.EnderEmit.CEP = inteiro("CEP");
        }
    }
    if (!Leitor.rExtrai(1, QStringLiteral("dest")).isEmpty())
        c.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
    if (!Leitor.rExtrai(1, QStringLiteral("total")).isEmpty()) {
        // A value that cannot be converted leaves vCFe at the 0 that Clear gave it, and the
        // reading goes on.
        try {
            c.Total.vCFe = fiscal::ConverteDecimalLido(T::tcDe2, str("vCFe"), "vCFe");
        } catch (const fiscal::EConversaoErro &) {
        }
    }
    if (!Leitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
        // k counts the obsFisco groups inside infAdic from 1 and the loop ends at the first one
        // not found: with two in the text, k = 3 ends it. The writer's limit of ten is not applied
        // when reading.
        for (int k = 1; !Leitor.rExtrai(2, QStringLiteral("obsFisco"), {}, k).isEmpty(); ++k) {
            TobsFiscoCollectionItem &o = c.InfAdic.obsFisco.New();
            o.xCampo = Leitor.rAtributo(QStringLiteral("xCampo")).toString();
            o.xTexto = str("xTexto");
        }
    }
    fscCFe::LeAssinaturaCFe(Leitor, c.signature);
    // Reaching this point gives true even when a date, a time or the total could not be converted;
    // other errors leave as exceptions, and SetXMLString relies on those, not on this result.
    return true;
}

} // namespace tavil::pos::fscCFeCanc
