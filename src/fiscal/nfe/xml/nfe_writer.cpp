/*
 * Builds the XML text of an NF-e from the NFe object into the buffer of Gerador. GerarXml resets
 * the writer, derives the version-dependent formats, has montaChave settle the access key, then
 * writes infNFe, its supplement, the signature and, for a document with a protocol number, the
 * nfeProc wrapper with protNFe. The group methods share the text, nesting level and alerts held by
 * Gerador, so they must run in document order. Generation also changes NFe itself: ID, cDV, cNF
 * and the signature URI are written back. FVersao decides several branches and has to be set
 * before a group is written.
 */
#include "fiscal/nfe/xml/nfe_writer.h"

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/municipios.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/xml/nfe_layout_txt.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using T = TfscTipoCampo;

namespace {

const QString kLimiteOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

// Turns a forcing option into yes or no for the environment of the document. fgtNunca leaves the
// switch through break and shares the final false with a value outside the enum.
bool forcar(TForcarGeracaoTag opcao, TfscTipoAmbiente ambiente)
{
    switch (opcao) {
    case TForcarGeracaoTag::fgtSempre:
        return true;
    case TForcarGeracaoTag::fgtSomenteProducao:
        return ambiente == TfscTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao:
        return ambiente == TfscTipoAmbiente::taHomologacao;
    case TForcarGeracaoTag::fgtNunca:
        break;
    }
    return false;
}

// Only the value is escaped; the tag name goes in as given, so it must already be a valid XML
// name.
QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + EscapaXML(valor) + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

} // namespace

TNFeW::TNFeW(TNFe &nfe) : NFe(nfe)
{
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
    Gerador.Opcoes.QuebraLinha = QStringLiteral(";");
}

QString TNFeW::SomenteDigitos(const QString &s)
{
    return shared::ApenasNumeros(s);
}

// --- field helpers ---------------------------------------------------------------------------------

void TNFeW::wStr(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
                 const QString &desc, bool parse)
{
    Gerador.wCampoStr(ID, TAG, min, max, occ, valor, desc, parse);
}

void TNFeW::wInt(const QString &ID, const QString &TAG, int min, int max, int occ, qint64 valor,
                 const QString &desc)
{
    Gerador.wCampoInt(T::tcInt, ID, TAG, min, max, occ, valor, desc);
}

void TNFeW::wDec(T tipo, const QString &ID, const QString &TAG, int min, int max, int occ, Currency valor,
                 const QString &desc)
{
    Gerador.wCampoDec(tipo, ID, TAG, min, max, occ, valor, desc);
}

void TNFeW::wDbl(T tipo, const QString &ID, const QString &TAG, int min, int max, int occ, double valor,
                 const QString &desc)
{
    Gerador.wCampoDbl(tipo, ID, TAG, min, max, occ, valor, desc);
}

void TNFeW::wDat(T tipo, const QString &ID, const QString &TAG, int min, int max, int occ, TDateTime valor,
                 const QString &desc)
{
    Gerador.wCampo(tipo, ID, TAG, min, max, occ, valor, desc);
}

void TNFeW::wPerc(const QString &ID, const QString &TAG, int occ, Currency valor, const QString &desc)
{
    // Both the format and the maximum size follow the version that GerarXml read: 3.10 gives four
    // decimals and a maximum of 7, 2.00 gives two decimals and a maximum of 5. Called before those
    // fields are set, this would use stale formats.
    wDec(FFormatoPercentual, ID, TAG, 1, FUsar4Decimais ? 7 : 5, occ, valor, desc);
}

void TNFeW::alerta(const QString &ID, const QString &TAG, const QString &desc, const QString &msg)
{
    Gerador.wAlerta(ID, TAG, desc, msg);
}

void TNFeW::alertaMaximo(int quantidade, int maximo, const QString &ID, const QString &TAG,
                         const QString &desc)
{
    // The limit itself is accepted: with maximo 10, ten entries pass and the eleventh raises the
    // alert. Nothing is cut off here; the caller decides how many entries are written.
    if (quantidade > maximo)
        alerta(ID, TAG, desc, kLimiteOcorrencias + QString::number(maximo));
}

QString TNFeW::dataHoraComFuso(TDateTime valor, const QString &fusoLido) const
{
    // An offset that was read with the date wins over the configured zone, so a document that is
    // loaded and written again keeps its original offset text.
    if (!fusoLido.isEmpty())
        return DataHoraSemFuso(valor) + fusoLido;
    // Works on a local copy, so resolving the zone from the issuer's cUF leaves the configured
    // FusoHorario in its per-UF mode for the next document.
    TFusoHorario fuso = FusoHorario;
    if (fuso.Modo == TModoFuso::fusoPorUF)
        fuso = TFusoHorario::PorCodigoUF(NFe.Ide.cUF);
    return DataHoraComFuso(valor, fuso);
}

bool TNFeW::forcarRetidoST() const
{
    return forcar(Opcoes.ForcarGerarTagRejeicao938, NFe.Ide.tpAmb);
}

bool TNFeW::forcarICMSEfetivo() const
{
    // The final-consumer test comes before the option, so even fgtSempre yields false for another
    // kind of buyer.
    if (NFe.Ide.indFinal != TfscConsumidorFinal::cfConsumidorFinal)
        return false;
    return forcar(Opcoes.ForcarGerarTagRejeicao906, NFe.Ide.tpAmb);
}

// Maps a CST to the ending of its ICMS group name. Several codes share one group: 40, 41 and 50
// all give "40", and both Part codes give "Part". A code without a case gives an empty string,
// which callers must be ready for.
QString TNFeW::sufixoGrupoICMS(TfscCSTIcms cst) const
{
    using C = TfscCSTIcms;
    switch (cst) {
    case C::cst00:
        return QStringLiteral("00");
    case C::cst10:
        return QStringLiteral("10");
    case C::cst20:
        return QStringLiteral("20");
    case C::cst30:
        return QStringLiteral("30");
    case C::cst40:
    case C::cst41:
    case C::cst50:
        return QStringLiteral("40");
    case C::cst51:
        return QStringLiteral("51");
    case C::cst60:
        return QStringLiteral("60");
    case C::cst70:
        return QStringLiteral("70");
    case C::cst80:
        return QStringLiteral("80");
    case C::cst81:
        return QStringLiteral("81");
    case C::cst90:
        return QStringLiteral("90");
    case C::cstPart10:
    case C::cstPart90:
        return QStringLiteral("Part");
    case C::cstRep41:
        return QStringLiteral("ST");
    case C::cstRep60:
        // This code changes group with the layout: "ST" from version 4.00 on, "60" before it.
        // FVersao must therefore be set before the call.
        return FVersao >= 4.00 ? QStringLiteral("ST") : QStringLiteral("60");
    case C::cst02:
        return QStringLiteral("02");
    case C::cst15:
        return QStringLiteral("15");
    case C::cst53:
        return QStringLiteral("53");
    case C::cst61:
        return QStringLiteral("61");
    default:
        break;
    }
    return {};
}

// --- frame -----------------------------------------------------------------------------------------

bool TNFeW::documentoExistente() const
{
    // GerarXml raises the flag when it writes a document without nProt and does not lower it
    // afterwards. A protocol number filled in later on the same writer thus does not turn the
    // document into an existing one, and its key is still composed from the fields.
    return !m_escreveuSemProtocolo && !NFe.procNFe.nProt.trimmed().isEmpty();
}

void TNFeW::montaChave()
{
    // an authorised document keeps the key of its protocol, and its ide as it is
    const QString protocolada = SomenteDigitos(NFe.procNFe.chNFe);
    // Both conditions are needed: a protocol key that does not have exactly 44 digits is ignored
    // and the key is composed below instead.
    if (documentoExistente() && protocolada.size() == 44) {
        FChaveNFe = protocolada;
        NFe.infNFe.ID = QStringLiteral("NFe") + protocolada;
        return;
    }
    // The CNPJ in Avulsa takes precedence over that of Emit, which is used only when the former is
    // empty.
    const QString emitente = NFe.Avulsa.CNPJ.isEmpty() ? NFe.Emit.CNPJCPF : NFe.Avulsa.CNPJ;
    const int tipoEmissao = TipoEmissaoToStr(NFe.Ide.tpEmis).toInt();
    FChaveNFe = MontaChaveAcesso(NFe.Ide.cUF, NFe.Ide.dEmi, emitente, NFe.Ide.modelo, NFe.Ide.serie,
                                 NFe.Ide.nNF, tipoEmissao, NFe.Ide.cNF);
    NFe.infNFe.ID = QStringLiteral("NFe") + FChaveNFe;
    // Strips the "NFe" prefix and leaves the bare key. The check digit and numeric code are then
    // read back from it, so ide and key agree. This has to happen before GerarGrupoIde writes
    // them.
    const QString chave = SomenteDigitos(NFe.infNFe.ID);
    NFe.Ide.cDV = ExtraiDigitoChave(chave);
    NFe.Ide.cNF = ExtraiCodigoNumericoChave(chave);
}

bool TNFeW::GerarXml()
{
    // Clears what an earlier run left behind, so one writer can generate repeatedly without old
    // alerts or nesting leaking into the new text.
    m_assinaturaEscrita = false;
    Gerador.ListaDeAlertas.clear();
    Gerador.TagNivel.clear();
    Gerador.Opcoes.NivelIdentacao = 0;

    FVersao = NFe.infNFe.Versao;
    // Two fixed decimals, so version 4 is written as "4.00" in the versao attributes and in the
    // layout lookup.
    FVersaoStr = QString::number(FVersao, 'f', 2);
    const QString atribVersao = QStringLiteral("versao=\"") + FVersaoStr + QLatin1Char('"');
    FUsar4Decimais = FVersao >= 3.10;
    FFormatoPercentual = FUsar4Decimais ? T::tcDe4 : T::tcDe2;
    FFormatoValorUnitario = FVersao >= 2.00 ? T::tcDe10 : T::tcDe4;

    // Must precede montaChave, which reads this flag through documentoExistente.
    if (NFe.procNFe.nProt.trimmed().isEmpty())
        m_escreveuSemProtocolo = true;
    montaChave();

    // The TXT image of the document follows the TXT layout of its version (unless a template was given).
    if (!Opcoes.GerarTXTSimultaneamente)
        Gerador.LayoutArquivoTXT.clear();
    else if (Gerador.LayoutArquivoTXT.isEmpty())
        Gerador.LayoutArquivoTXT = LinhasLayoutTXTNFe(FVersaoStr);
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    // (room for the whole text at once: a document of 50 items is ~40,000 characters)
    Gerador.ArquivoFormatoXML.reserve(4096 + 1024 * qsizetype(NFe.Det.Count()));

    const QString atribNS = QStringLiteral("xmlns=\"") + kNamespaceNFe + QLatin1Char('"');
    const bool processado = !NFe.procNFe.nProt.isEmpty();
    if (processado)
        Gerador.wGrupo(QStringLiteral("nfeProc ") + atribVersao + QLatin1Char(' ') + atribNS);
    Gerador.wGrupo(QStringLiteral("NFe ") + atribNS);
    Gerador.wGrupo(QStringLiteral("infNFe ") + atribVersao + QStringLiteral(" Id=\"") + NFe.infNFe.ID +
                   QLatin1Char('"'));
    GerarGrupoInfNFe();
    Gerador.wGrupo(QStringLiteral("/infNFe"));
    // The supplement and the signature sit inside NFe but after the closing infNFe, because the
    // signature refers to infNFe by its Id.
    GerarGrupoInfNFeSupl();
    GerarGrupoAssinatura();
    Gerador.wGrupo(QStringLiteral("/NFe"));
    // Closes the wrapper opened above under the same condition; the protocol is a sibling of NFe,
    // not part of the signed infNFe.
    if (processado) {
        Gerador.wTexto(textoProtocolo());
        Gerador.wGrupo(QStringLiteral("/nfeProc"));
    }
    Gerador.gtAjustarRegistros(NFe.infNFe.ID);
    // False means that alerts were collected, not that writing stopped: the XML has been built to
    // the end either way.
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFeW::GerarGrupoInfNFe()
{
    GerarGrupoIde();
    GerarGrupoEmit();
    GerarGrupoAvulsa();
    // Model 65 may leave out the recipient, so the group is skipped there unless a CNPJ/CPF, a
    // foreign id or an address in "EX" is present. Other models always get it.
    if (!NFe.Dest.CNPJCPF.isEmpty() || !NFe.Dest.idEstrangeiro.isEmpty() ||
        NFe.Dest.EnderDest.UF == QLatin1String("EX") || NFe.Ide.modelo != 65)
        GerarGrupoDest();
    GerarGrupoRetirada();
    GerarGrupoEntrega();
    GerarGrupoAutXML();
    GerarGrupoDet();
    GerarGrupoTotal();
    GerarGrupoTransp();
    GerarGrupoCobr();
    // Before 4.00 the payment group depends on the model: at 3.10 model 65 gets it and model 55
    // does not. From 4.00 on both do.
    if ((FVersao >= 3.00 && NFe.Ide.modelo != 55) || FVersao >= 4.00)
        EscreverPag();
    if (FVersao >= 4.00)
        EscreverInfIntermed();
    GerarGrupoInfAdic();
    EscreverExporta();
    EscreverCompra();
    EscreverCana();
    if (FVersao >= 4.00)
        EscreverInfRespTec();
}

QString TNFeW::GerarTextoInfNFeSupl()
{
    // Set here because this method can be called without a prior GerarXml, and the group below
    // tests the version.
    FVersao = NFe.infNFe.Versao;
    // Borrows the shared Gerador to write one group alone: text, level and indentation are saved,
    // the buffer is emptied, and all three are put back afterwards, so a document already
    // generated survives. Without a qrCode the result is empty.
    const QString guardado = Gerador.ArquivoFormatoXML;
    const QString nivel = Gerador.TagNivel;
    const int identacao = Gerador.Opcoes.NivelIdentacao;
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.NivelIdentacao = 0;
    GerarGrupoInfNFeSupl();
    const QString grupo = Gerador.ArquivoFormatoXML;
    Gerador.ArquivoFormatoXML = guardado;
    Gerador.TagNivel = nivel;
    Gerador.Opcoes.NivelIdentacao = identacao;
    return grupo;
}

void TNFeW::GerarGrupoInfNFeSupl()
{
    const QString qrCode = NFe.infNFeSupl.qrCode;
    if (qrCode.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infNFeSupl"));
    // An address with "?p=" is written as it is; any other form goes into CDATA, where an
    // ampersand between parameters needs no escaping. The wrapper adds 12 characters to the value
    // handed over with the 100 to 600 limits.
    const QString conteudo = qrCode.contains(QLatin1String("?p="))
                                 ? qrCode
                                 : QStringLiteral("<![CDATA[") + qrCode + QStringLiteral("]]>");
    wStr(QStringLiteral("ZX02"), QStringLiteral("qrCode"), 100, 600, 1, conteudo,
         QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e."), false);
    if (FVersao >= 4.00)
        wStr(QStringLiteral("ZX03"), QStringLiteral("urlChave"), 21, 85, 1, NFe.infNFeSupl.urlChave,
             QStringLiteral("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"), false);
    Gerador.wGrupo(QStringLiteral("/infNFeSupl"));
}

void TNFeW::GerarGrupoAssinatura()
{
    const TSignature &s = NFe.Signature;
    // A signature counts as present only with all three parts and as absent only with none. A
    // partly filled one is neither, so both conditional options write nothing for it.
    const bool assinada =
        !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool semAssinatura =
        s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case TfscTagAssinatura::taSempre:
        gerar = true;
        break;
    case TfscTagAssinatura::taNunca:
        gerar = false;
        break;
    case TfscTagAssinatura::taSomenteSeAssinada:
        gerar = assinada;
        break;
    case TfscTagAssinatura::taSomenteParaNaoAssinada:
        gerar = semAssinatura;
        break;
    }
    if (!gerar)
        return;
    m_assinaturaEscrita = true;
    // Has to match the Id attribute of infNFe, "NFe" plus the key digits, or the reference would
    // not resolve to the signed element.
    NFe.Signature.URI = QStringLiteral("#NFe") + SomenteDigitos(NFe.infNFe.ID);
    NFe.Signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    NFe.Signature.GerarXML();
    Gerador.wTexto(NFe.Signature.Gerador.ArquivoFormatoXML);
}

QString TNFeW::textoProtocolo() const
{
    const TProcNFe &p = NFe.procNFe;
    // The offset is part of the receipt time only from layout 3.10 on; earlier versions get the
    // plain date and time.
    const QString recebimento =
        FVersao >= 3.10 ? dataHoraComFuso(p.dhRecbto, p.dhRecbtoFuso) : DataHoraSemFuso(p.dhRecbto);
    QString t = QStringLiteral("<protNFe versao=\"") + FVersaoStr + QStringLiteral("\"><infProt");
    if (!p.Id.isEmpty())
        t += QStringLiteral(" Id=\"") + EscapaXML(p.Id) + QLatin1Char('"');
    t += QLatin1Char('>');
    t += elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(p.tpAmb));
    t += elemento(QStringLiteral("verAplic"), p.verAplic);
    t += elemento(QStringLiteral("chNFe"), p.chNFe);
    t += elemento(QStringLiteral("dhRecbto"), recebimento);
    t += elemento(QStringLiteral("nProt"), p.nProt);
    t += elemento(QStringLiteral("digVal"), p.digVal);
    t += elemento(QStringLiteral("cStat"), QString::number(p.cStat));
    t += elemento(QStringLiteral("xMotivo"), p.xMotivo);
    // The two fields are written as a pair when either is filled, so a text with code 0 still
    // produces a cMsg of 0.
    if (p.cMsg > 0 || !p.xMsg.isEmpty()) {
        t += elemento(QStringLiteral("cMsg"), QString::number(p.cMsg));
        t += elemento(QStringLiteral("xMsg"), p.xMsg);
    }
    return t + QStringLiteral("</infProt></protNFe>");
}

QString TNFeW::ObterNomeArquivo() const
{
    // Relies on the ID already being set, as montaChave does; with an empty ID the name is just
    // "-nfe.xml".
    return SomenteDigitos(NFe.infNFe.ID) + QStringLiteral("-nfe.xml");
}

TNFeW::TLocalidade TNFeW::AjustarLocalidade(int cPais, const QString &UF, const QString &xMun, int cMun) const
{
    TLocalidade r;
    // Any country code other than 1058, zero included, is treated as abroad, and the place given
    // by the caller is replaced by the fixed foreign values.
    if (cPais != 1058) {
        r.cMun = 9999999;
        r.xMun = QStringLiteral("EXTERIOR");
        r.UF = QStringLiteral("EX");
    } else {
        r.cMun = cMun;
        r.xMun = xMun;
        r.UF = UF;
    }
    if (!Opcoes.NormatizarMunicipios)
        return r;
    // Fills in the missing half from the municipality file: a zero code is looked up by name and
    // UF, an empty name by code, which also replaces the UF. At most one lookup runs, and foreign
    // places need neither.
    if (r.cMun == 0 && r.xMun != QLatin1String("EXTERIOR")) {
        r.cMun = CodigoMunicipioArquivo(Opcoes.PathArquivoMunicipios, r.xMun, r.UF);
    } else if (r.xMun.isEmpty() && r.cMun != 9999999) {
        const TLocalidade l = MunicipioArquivoPorCodigo(Opcoes.PathArquivoMunicipios, r.cMun);
        r.xMun = l.xMun;
        r.UF = l.UF;
    }
    return r;
}

} // namespace tavil::fiscal
