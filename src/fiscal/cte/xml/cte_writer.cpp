/*
 * Turns a CT-e, CT-e OS or GTV-e record into XML text held by Gerador. GerarXml clears the
 * generator, settles model and version, has montaChave build the access key and store it in the
 * record, and then opens and closes the nested groups around the content methods. Those write
 * their fields through the small w helpers, which adapt types and optional values before calling
 * Gerador.wCampo. Problems in the content collect in Gerador.ListaDeAlertas, and GerarXml reports
 * whether it stayed empty. The signature and protocol are built apart and inserted as finished
 * text.
 */
#include "fiscal/cte/xml/cte_writer.h"

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/enums/identification_codes.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {

const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");
// alertaMaximo puts the limit straight after this text, hence the space at its end.
const QString kLimiteOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

// Builds an element without going through Gerador, so no length or occurrence check applies and an
// empty value still gives an opening and a closing tag. The value is escaped but the name is not,
// so the name must already be valid XML.
QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + EscapaXML(valor) + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

} // namespace

// Reduces an Id or a key to its digits; "CTe3524" becomes "3524".
QString SomenteDigitosCTe(const QString &s)
{
    QString r;
    for (QChar c : s) {
        // isDigit also accepts the decimal digits of other scripts, so the second test limits the
        // result to 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    }
    return r;
}

TCTeW::TCTeW(TCTe &cte) : CTe(cte)
{
    // "CTe xmlns" and "infCte versao" are the opening words of groups that GerarXml writes, so
    // this list and the attribute order there have to be changed together.
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CTe xmlns|infCte versao|ObsCont|ObsFisco|");
    Gerador.Opcoes.QuebraLinha = QStringLiteral(";");
}

// --- field helpers ---------------------------------------------------------------------------------

void TCTeW::wStr(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
                 const QString &desc, bool parse)
{
    // parse is handed on to the generator; GerarInfCTeSupl turns it off for text that already
    // contains markup.
    Gerador.wCampo(T::tcStr, ID, TAG, min, max, occ, QVariant(valor), desc, parse);
}

void TCTeW::wEsp(const QString &ID, const QString &TAG, int min, int max, int occ, const QString &valor,
                 const QString &desc)
{
    Gerador.wCampo(T::tcEsp, ID, TAG, min, max, occ, QVariant(valor), desc);
}

void TCTeW::wInt(const QString &ID, const QString &TAG, int min, int max, int occ, qint64 valor,
                 const QString &desc)
{
    if (occ == 0 && valor == 0) // an optional number that is zero is left out
        return;
    Gerador.wCampo(T::tcInt, ID, TAG, min, max, occ, QVariant(valor), desc);
}

void TCTeW::wDec(T tipo, const QString &ID, const QString &TAG, int min, int max, int occ, Currency valor,
                 const QString &desc)
{
    // There is no early return for zero as in wInt and wDbl: an optional zero amount is left for
    // Gerador to deal with.
    Gerador.wCampo(tipo, ID, TAG, min, max, occ, valor, desc);
}

void TCTeW::wDbl(T tipo, const QString &ID, const QString &TAG, int min, int max, int occ, double valor,
                 const QString &desc)
{
    // Follows the rule of wInt: zero is dropped only when occ is 0, so a required field is passed
    // on even when it is zero.
    if (occ == 0 && valor == 0)
        return;
    Gerador.wCampo(tipo, ID, TAG, min, max, occ, QVariant(valor), desc);
}

void TCTeW::wDat(const QString &ID, const QString &TAG, int occ, TDateTime valor, const QString &desc)
{
    Gerador.wCampo(T::tcDat, ID, TAG, 10, 10, occ, valor, desc);
}

void TCTeW::wDatHorFuso(const QString &ID, const QString &TAG, TDateTime valor, const QString &desc)
{
    // Version 2.00 takes date and time without a zone, 19 characters as in 2024-05-31T08:15:00.
    // Later versions add the offset, as in 2024-05-31T08:15:00-03:00, which makes 25.
    if (v2())
        Gerador.wCampo(T::tcDatHor, ID, TAG, 19, 19, 1, valor, desc);
    else
        wStr(ID, TAG, 25, 25, 1, dataHoraComFuso(valor), desc);
}

void TCTeW::wHora(const QString &ID, const QString &TAG, TDateTime valor, const QString &desc)
{
    // Cuts the date and the T, eleven characters, from the full text: 2024-05-31T08:15:00 leaves
    // 08:15:00.
    wStr(ID, TAG, 8, 8, 1, DataHoraSemFuso(valor).mid(11), desc);
}

void TCTeW::alerta(const QString &ID, const QString &TAG, const QString &desc, const QString &msg)
{
    Gerador.wAlerta(ID, TAG, desc, msg);
}

void TCTeW::alertaMaximo(int quantidade, int maximo, const QString &ID, const QString &TAG,
                         const QString &desc, const QString &maximoTexto)
{
    // A count equal to the limit passes; 11 items against 10 raise the alert. Nothing is cut from
    // the list here, and maximoTexto changes only the number shown in the message.
    if (quantidade > maximo)
        alerta(ID, TAG, desc,
               kLimiteOcorrencias + (maximoTexto.isEmpty() ? QString::number(maximo) : maximoTexto));
}

void TCTeW::validaChave(const QString &chave, const QString &ID, const QString &TAG, const QString &desc)
{
    const QString digitos = SomenteDigitosCTe(chave);
    // An absent key raises no alert at this point; only one that has digits and fails the check
    // does.
    if (!digitos.isEmpty() && !ChaveAcessoValida(digitos))
        alerta(ID, TAG, desc, kAlertaConteudoInvalido);
}

QString TCTeW::dataHoraComFuso(TDateTime valor) const
{
    // Works on a copy, so resolving the zone from the issuer's state code does not alter the
    // configured FusoHorario.
    TFusoHorario fuso = FusoHorario;
    if (fuso.Modo == TModoFuso::fusoPorUF)
        fuso = TFusoHorario::PorCodigoUF(CTe.ide.cUF);
    return DataHoraComFuso(valor, fuso);
}

TfscTipoCampo TCTeW::TipoCampoQtdRat() const
{
    return v4() ? T::tcDe3 : T::tcDe2;
}

TLocalidade TCTeW::ResolverMunicipioEndereco(int cMun, const QString &xMun, const QString &UF,
                                             int cPais) const
{
    TLocalidade r;
    // Country codes 1058 and 0 keep the municipality as given; any other country is replaced by
    // the fixed EX, EXTERIOR and 9999999 set.
    if (cPais == 1058 || cPais == 0)
        r = {UF, xMun, cMun};
    else
        r = {QStringLiteral("EX"), QStringLiteral("EXTERIOR"), 9999999};
    if (!Opcoes.NormatizarMunicipios)
        return r;
    // With normalisation on, a missing code is looked up by name and state, and a missing name by
    // code. When both are filled in, neither lookup is made.
    if (r.cMun == 0 && r.xMun != QLatin1String("EXTERIOR")) {
        r.cMun = CodigoMunicipioArquivo(Opcoes.PathArquivoMunicipios, r.xMun, r.UF);
    } else if (r.xMun.isEmpty() && r.cMun != 9999999) {
        const TLocalidade l = MunicipioArquivoPorCodigo(Opcoes.PathArquivoMunicipios, r.cMun);
        // An unknown code stops the generation with an exception instead of an alert, since there
        // is no name to write.
        if (l.xMun.isEmpty())
            throw EFscException(
                QStringLiteral("Município de código %1 não encontrado (nome \"%2\", UF \"%3\")")
                    .arg(r.cMun)
                    .arg(xMun, UF));
        r.xMun = l.xMun;
        r.UF = l.UF;
    }
    return r;
}

// --- frame -----------------------------------------------------------------------------------------

void TCTeW::montaChave()
{
    const int tipoEmissao = TipoEmissaoToStr(CTe.ide.tpEmis).toInt();
    FChave = MontaChaveAcesso(CTe.ide.cUF, CTe.ide.dhEmi, CTe.emit.CNPJ, CTe.ide.modelo, CTe.ide.serie,
                              CTe.ide.nCT, tipoEmissao, CTe.ide.cCT);
    CTe.infCTe.Id = QStringLiteral("CTe") + FChave;
    CTe.ide.cDV = ExtraiDigitoChave(FChave);
    // Read back from the finished key, so that the cCT field written later agrees with the digits
    // in the Id.
    CTe.ide.cCT = ExtraiCodigoNumericoChave(FChave);
}

bool TCTeW::GerarXml()
{
    // Everything the generator holds is reset, so the same writer can produce XML more than once
    // without mixing in earlier output or alerts.
    Gerador.ListaDeAlertas.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.TagNivel.clear();
    Gerador.Opcoes.NivelIdentacao = 0;

    bool ok = false;
    // An unrecognised model is handled as moCTe, and below an unrecognised version as ve200.
    FModeloDF = StrToModeloCTe(ok, QString::number(CTe.ide.modelo));
    if (!ok)
        FModeloDF = TModeloCTe::moCTe;
    FVersaoDF = DblToVersaoCTe(ok, CTe.infCTe.versao);
    if (!ok)
        FVersaoDF = TVersaoCTe::ve200;
    // Two decimals are forced, so a version of 4 is written as 4.00.
    FVersaoStr = QString::number(CTe.infCTe.versao, 'f', 2);
    const QString atribVersao = QStringLiteral("versao=\"") + FVersaoStr + QLatin1Char('"');
    const QString atribNS = QStringLiteral("xmlns=\"") + kNamespaceCTe + QLatin1Char('"');

    // Has to run before infCte is opened, because that tag carries the Id built here, and before
    // the signature, whose URI refers to it.
    montaChave();

    // A protocol number is what marks the document as processed; only then is it enclosed in the
    // proc group together with its protocol.
    const bool processado = !CTe.procCTe.nProt.trimmed().isEmpty();
    const QString wrapper = ehGTVe() ? QStringLiteral("GTVeProc")
                            : ehOS() ? QStringLiteral("cteOSProc")
                                     : QStringLiteral("cteProc");
    if (processado)
        Gerador.wGrupo(wrapper + QLatin1Char(' ') + atribVersao + QLatin1Char(' ') + atribNS);
    const QString raiz = ehGTVe() ? QStringLiteral("GTVe")
                         : ehOS() ? QStringLiteral("CTeOS")
                                  : QStringLiteral("CTe");
    // The root of a plain CT-e carries only the namespace, while the other two also state the
    // version. infCte states it in every case.
    if (ehCTe())
        Gerador.wGrupo(raiz + QLatin1Char(' ') + atribNS);
    else
        Gerador.wGrupo(raiz + QLatin1Char(' ') + atribNS + QLatin1Char(' ') + atribVersao);
    Gerador.wGrupo(QStringLiteral("infCte ") + atribVersao + QStringLiteral(" Id=\"") + CTe.infCTe.Id +
                   QLatin1Char('"'));
    GerarInfCTe();
    Gerador.wGrupo(QStringLiteral("/infCte"));
    GerarInfCTeSupl();
    GerarAssinatura();
    Gerador.wGrupo(QLatin1Char('/') + raiz);
    if (processado) {
        Gerador.wTexto(textoProtocolo());
        Gerador.wGrupo(QLatin1Char('/') + wrapper);
    }
    // The XML is complete in Gerador even when false is returned; false means that at least one
    // alert was raised.
    return Gerador.ListaDeAlertas.isEmpty();
}

// Calls the content methods in the order the groups must appear, since an XML schema sequence
// fixes that order. A GTV-e has its own places and detail instead of values, taxes and infCTeNorm;
// a CT-e OS has one service taker in place of the four parties.
void TCTeW::GerarInfCTe()
{
    GerarIde();
    GerarCompl();
    GerarEmit();
    if (ehGTVe()) {
        GerarRem();
        GerarDest();
        GerarEnderGTVe(QStringLiteral("origem"), CTe.origem);
        GerarEnderGTVe(QStringLiteral("destino"), CTe.destino);
        GerarDetGTV();
    } else {
        if (ehOS()) {
            GerarTomaCTeOS();
        } else {
            GerarRem();
            GerarExped();
            GerarReceb();
            GerarDest();
        }
        GerarVPrest();
        GerarImp();
        GerarInfCTeNorm();
        GerarInfCteComp();
        if (!v4())
            GerarInfCteAnu();
    }
    GerarAutXML();
    if (!v2())
        GerarInfRespTec();
}

void TCTeW::GerarInfCTeSupl()
{
    const QString qr = CTe.infCTeSupl.qrCodCTe;
    if (qr.isEmpty())
        return;
    Gerador.wGrupo(QStringLiteral("infCTeSupl"));
    wStr(QStringLiteral("#196"), QStringLiteral("qrCodCTe"), 50, 1000, 1,
         QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>"),
         QStringLiteral("Texto com o QR-Code impresso no DACTE"), false);
    Gerador.wGrupo(QStringLiteral("/infCTeSupl"));
}

void TCTeW::GerarAssinatura()
{
    const TSignature &s = CTe.signature;
    // Signed means all three values are filled and unsigned means all three are blank. A signature
    // with only the digest filled is neither, so only taSempre writes it.
    const bool assinada = !s.DigestValue.trimmed().isEmpty() && !s.SignatureValue.trimmed().isEmpty() &&
                          !s.X509Certificate.trimmed().isEmpty();
    const bool semAssinatura = s.DigestValue.trimmed().isEmpty() && s.SignatureValue.trimmed().isEmpty() &&
                               s.X509Certificate.trimmed().isEmpty();
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case TfscTagAssinatura::taSempre:
        gerar = true;
        break;
    case TfscTagAssinatura::taNunca:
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
    // The digits of the Id are the access key, so the reference comes out as # followed by the Id
    // of infCte.
    CTe.signature.URI = QStringLiteral("#CTe") + SomenteDigitosCTe(CTe.infCTe.Id);
    CTe.signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    // The signature writes into a generator of its own, and its text is then copied in after
    // infCTeSupl.
    CTe.signature.GerarXML();
    Gerador.wTexto(CTe.signature.Gerador.ArquivoFormatoXML);
}

QString TCTeW::textoProtocolo() const
{
    const TProcCTe &p = CTe.procCTe;
    QString t = QStringLiteral("<protCTe versao=\"") + FVersaoStr + QStringLiteral("\"><infProt");
    if (!p.Id.isEmpty())
        t += QStringLiteral(" Id=\"") + EscapaXML(p.Id) + QLatin1Char('"');
    t += QLatin1Char('>');
    t += elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(p.tpAmb));
    t += elemento(QStringLiteral("verAplic"), p.verAplic);
    t += elemento(QStringLiteral("chCTe"), p.chCTe);
    // The receipt time carries its zone offset in every version, unlike the fields written through
    // wDatHorFuso.
    t += elemento(QStringLiteral("dhRecbto"), dataHoraComFuso(p.dhRecbto));
    t += elemento(QStringLiteral("nProt"), p.nProt);
    t += elemento(QStringLiteral("digVal"), p.digVal);
    t += elemento(QStringLiteral("cStat"), QString::number(p.cStat));
    t += elemento(QStringLiteral("xMotivo"), p.xMotivo);
    t += QStringLiteral("</infProt>");
    // Either a message code or a text is enough for the group, and then both elements are written:
    // a text with code 0 gives a cMsg of 0.
    if (p.cMsg > 0 || !p.xMsg.isEmpty()) {
        t += QStringLiteral("<infFisco>") + elemento(QStringLiteral("cMsg"), QString::number(p.cMsg)) +
             elemento(QStringLiteral("xMsg"), p.xMsg) + QStringLiteral("</infFisco>");
    }
    return t + QStringLiteral("</protCTe>");
}

} // namespace tavil::fiscal::cte
