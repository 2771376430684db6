/*
 * Ties the NF-e component to its configuration, its signer and the service tables. The look-ups
 * turn a layout, plus the configured state, environment and document version, into a service
 * address, a version or a schema file, and leave the search itself to TFscDFe. The const overrides
 * called by the document list reach those non-const look-ups through self(). The static helpers
 * stand apart: one picks a schema from the text of an XML, the other builds the contingency number
 * from a document's data.
 */
#include "fiscal/webservices/fsc_nfe.h"

#include "platform/xml/certificado_a1.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/ssl_xmlsec.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fiscal/nfe/qrcode/nfce_qrcode.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Cents of a value, ties to even.
qint64 centavos(platform::Currency valor)
{
    // Dividing by 100 gives cents because raw() counts ten-thousandths: 0.1250 is raw 1250 and
    // becomes 12, while 0.1350 is raw 1350 and becomes 14.
    return platform::roundedQuotient(valor.raw(), 100, platform::RoundingMode::HalfEven);
}

QString preenche(const QString &texto, int tamanho)
{
    // Pads on the left only; a text already longer than the size is returned uncut.
    return texto.rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace

// TNFeComponente is built first, so its Configuracoes already exists when TFscDFe receives it. The
// signer asks for the certificate through the lambda at the time it needs it, not here.
TFscNFe::TFscNFe() : TNFeComponente(), TFscDFe(TNFeComponente::Configuracoes)
{
    // Documents are signed with the web services' certificate, wherever it comes from (PFX file or
    // content, URLPFX, token).
    m_assinador = std::make_unique<TDFeSSLXmlSec>(TNFeComponente::Configuracoes.Certificados,
                                                  [this] { return Transporte().Certificado(); });
    // SSL only points at the signer; m_assinador owns it and has to live as long as SSL is used.
    SSL = m_assinador.get();
    m_webServices = std::make_unique<TWebServices>(*this);
}

// Defined here because the header only forward-declares TDFeSSLXmlSec, and unique_ptr needs the
// complete type to delete it.
TFscNFe::~TFscNFe() = default;

void TFscNFe::SetStatus(TStatusFscNFe status)
{
    // Setting the same status again does not call OnStatusChange.
    if (status == m_status)
        return;
    m_status = status;
    if (OnStatusChange)
        OnStatusChange();
}

QString TFscNFe::GetNomeModeloDFe() const
{
    return NomeModeloDFe();
}

QString TFscNFe::GetNameSpaceURI() const
{
    return kNameSpaceNFe;
}

QString TFscNFe::NomeSchemaDoServico(const QString &nomeServico) const
{
    bool ok = false;
    const TLayOut layout = ServicoToLayOut(ok, nomeServico);
    if (!ok)
        return {};
    const TSchemaNFe schema = LayOutToSchema(layout);
    // An unknown service and a layout without a schema both give an empty name, which
    // GerarNomeArqSchema passes on as an empty path.
    return schema == TSchemaNFe::schErro ? QString() : SchemaNFeToStr(schema);
}

void TFscNFe::LerServicoDeParams(TLayOut layout, double &versao, QString &url, QString &servico,
                                 QString &soapAction)
{
    QString uf;
    // The two SVC emission forms replace the state with the name of a virtual authority, so the
    // table is searched under that name; the other forms use the configured state.
    switch (TNFeComponente::Configuracoes.Geral.FormaEmissao) {
    case TfscTipoEmissao::teSVCAN:
        uf = QStringLiteral("SVC-AN");
        break;
    case TfscTipoEmissao::teSVCRS:
        uf = QStringLiteral("SVC-RS");
        break;
    default:
        uf = Config().WebServices.UF;
        break;
    }
    // The version goes in as the configured document version, and the look-up receives the
    // caller's own variable.
    versao = VersaoDFToDbl(TNFeComponente::Configuracoes.Geral.VersaoDF);
    url.clear();
    servico.clear();
    soapAction.clear();
    TFscDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, TNFeComponente::Configuracoes.WebServices.Ambiente,
                                LayOutToServico(layout), versao, url, servico, soapAction);
}

QString TFscNFe::LerVersaoDeParams(TLayOut layout)
{
    const double v = TFscDFe::LerVersaoDeParams(
        GetNomeModeloDFe(), Config().WebServices.UF, TNFeComponente::Configuracoes.WebServices.Ambiente,
        LayOutToServico(layout), VersaoDFToDbl(TNFeComponente::Configuracoes.Geral.VersaoDF));
    return QString::number(v, 'f', 2);
}

TSchemaNFe TFscNFe::IdentificaSchema(const QString &xml)
{
    // The order matters: the first marker found decides, so an XML holding both a document and an
    // event counts as a document. Without any marker it is treated as a document too.
    if (xml.contains(QLatin1String("<infNFe")))
        return TSchemaNFe::schNfe;
    if (xml.contains(QLatin1String("<infCanc")))
        return TSchemaNFe::schcancNFe;
    if (xml.contains(QLatin1String("<infInut")))
        return TSchemaNFe::schInutNFe;
    if (!xml.contains(QLatin1String("<infEvento")))
        return TSchemaNFe::schNfe;
    const qsizetype ini = xml.indexOf(QLatin1String("<tpEvento>"));
    const qsizetype fim = xml.indexOf(QLatin1String("</tpEvento>"));
    // The 10 is the length of "<tpEvento>". A missing or inverted pair of tags leaves the type
    // empty.
    const QString tipo = ini >= 0 && fim > ini ? xml.mid(ini + 10, fim - ini - 10).trimmed() : QString();
    if (tipo == QLatin1String("110111"))
        return TSchemaNFe::schEnvEventoCancNFe;
    if (tipo == QLatin1String("210200") || tipo == QLatin1String("210210") ||
        tipo == QLatin1String("210220") || tipo == QLatin1String("210240"))
        return TSchemaNFe::schEnvConfRecebto;
    if (tipo == QLatin1String("110140"))
        return TSchemaNFe::schEnvEPEC;
    // Any event type not matched above, an empty one included, gets the correction letter's
    // schema.
    return TSchemaNFe::schEnvCCe;
}

QString TFscNFe::GerarNomeArqSchemaEvento(TSchemaNFe schemaEvento, double versaoServico)
{
    if (versaoServico == 0)
        return {};
    QString nome = SchemaNFeToEventoStr(schemaEvento);
    // The EPEC schema name also carries the model name, so it depends on the configured model.
    // Version 1 then ends the file name with "_v1.00.xsd".
    if (schemaEvento == TSchemaNFe::schEnvEPEC)
        nome += GetNomeModeloDFe();
    return Config().PathSchemas() + nome + QStringLiteral("_v") + QString::number(versaoServico, 'f', 2) +
           QStringLiteral(".xsd");
}

QString TFscNFe::GerarChaveContingencia(const TNFe &nfe)
{
    const bool exterior = nfe.Dest.EnderDest.UF == QLatin1String("EX");
    QString chave;
    if (exterior)
        chave = QStringLiteral("99");
    else {
        // An outgoing document takes the recipient's municipality, an incoming one the issuer's.
        // The state is its first two digits, so 3550308 gives "35"; padding to 7 comes first so
        // that a short code still yields two digits.
        const int cMun =
            nfe.Ide.tpNF == TfscTipoNFe::tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun;
        chave = preenche(QString::number(cMun), 7).left(2);
    }
    const TfscTipoEmissao tp = nfe.Ide.tpEmis;
    chave += tp == TfscTipoEmissao::teContingencia || tp == TfscTipoEmissao::teFSDA ||
                     tp == TfscTipoEmissao::teSVCAN || tp == TfscTipoEmissao::teSVCRS
                 ? TipoEmissaoToStr(tp)
                 : QStringLiteral("0");
    // A CPF of 11 digits gets three leading zeros. Recipients abroad have 14 zeros instead,
    // matching the "99" used as their state.
    chave += exterior ? QString(14, QLatin1Char('0')) : preenche(nfe.Dest.CNPJCPF.trimmed(), 14);
    // A total of 1234.56 becomes 00000000123456.
    chave += preenche(QString::number(centavos(nfe.Total.ICMSTot.vNF)), 14);
    chave += nfe.Total.ICMSTot.vICMS.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += nfe.Total.ICMSTot.vST.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += nfe.Ide.dEmi.date().toString(QStringLiteral("dd"));
    const QString digitos = shared::ApenasNumeros(chave);
    // The parts add up to 2+1+14+14+1+1+2 = 35 digits, and the check digit makes 36. With fewer
    // than 35 digits it is 0.
    const int dv = digitos.size() >= 35 ? Modulo11(digitos.left(35)) : 0;
    return chave + QString::number(dv);
}

QString TFscNFe::GerarNomeArqSchema(TLayOut layout, double versaoServico) const
{
    const QString nome = NomeSchemaDoServico(LayOutToServico(layout));
    if (nome.isEmpty())
        return {};
    double v = versaoServico;
    return self().LocalizarSchema(nome, v);
}

QString TFscNFe::GetPathNFe(platform::TDateTime data, const QString &cnpj, const QString &ie,
                            TfscModeloDF modelo) const
{
    return self().Config().GetPathNFe(data, cnpj, ie, modelo == TfscModeloDF::moNFCe ? 65 : 55);
}

QString TFscNFe::GetURLQRCode(int cUF, TfscTipoAmbiente tpAmb, const QString &chaveNFe,
                              const QString &destinatario, platform::TDateTime dhEmi, platform::Currency vNF,
                              platform::Currency vICMS, const QString &digestValue, double versao) const
{
    const TfscVersaoQrCode v = AjustarVersaoQRCode(TNFeComponente::Configuracoes.Geral.VersaoQRCode, versao);
    // The address must be stored in the configuration before the base method runs, so this const
    // method does change the component's shared configuration.
    self().TNFeComponente::Configuracoes.WebServices.URLQRCode = self().LerURLDeParams(
        QStringLiteral("NFCe"), CodigoUFToUF(cUF), tpAmb, QStringLiteral("URL-QRCode"), VersaoQrCodeToDbl(v));
    return TNFeComponente::GetURLQRCode(cUF, tpAmb, chaveNFe, destinatario, dhEmi, vNF, vICMS, digestValue,
                                        versao);
}

QString TFscNFe::GetURLConsultaNFCe(int cUF, TfscTipoAmbiente tpAmb, double versao) const
{
    const TfscVersaoQrCode v = AjustarVersaoQRCode(TNFeComponente::Configuracoes.Geral.VersaoQRCode, versao);
    return self().LerURLDeParams(QStringLiteral("NFCe"), CodigoUFToUF(cUF), tpAmb,
                                 QStringLiteral("URL-ConsultaNFCe"), VersaoQrCodeToDbl(v));
}

bool TFscNFe::Gravar(const QString &nomeArquivo, const QString &conteudo, const QString &pasta)
{
    UltimoErro.clear();
    try {
        return GravarDFe(nomeArquivo, conteudo, pasta);
    } catch (const EFscException &e) {
        // Only EFscException becomes a false result with its text in UltimoErro; other exceptions
        // pass through to the caller.
        UltimoErro = e.mensagem();
        return false;
    }
}

} // namespace tavil::fiscal
