/*
 * Builds the CT-e component and settles, for its service calls, the place, version, address and
 * schema to use. The constructor creates the configuration, signer, document list, event list and
 * web services, which share this object. EnviarEvento checks the event list, completes its items
 * in place and hands the sending to the EnvEvento service. UFFormaEmissao turns the configured
 * emission form into the place whose address is looked up. The link with a printer is held on both
 * sides, and SetDACTE together with the two destructors keeps the sides in step.
 */
#include "fiscal/cte/fsc_cte.h"

#include <memory>

#include <openssl/evp.h>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/dfe/ssl_xmlsec.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/state_codes.h"
#include "platform/xml/certificado_a1.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Base64 of the RSA signature with SHA-1 of the bytes, made with the certificate's private key.
QString assinaSHA1(const platform::CertificadoA1 &certificado, const QByteArray &dados)
{
    EVP_PKEY *chave = certificado.chavePrivada().get();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t tamanho = 0;
    // The tests run left to right, so a null key or context stops the chain before OpenSSL
    // receives it. The last call has no output buffer and just returns the largest size the
    // signature can take.
    if (!chave || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, chave) != 1 ||
        EVP_DigestSignUpdate(ctx.get(), dados.constData(), size_t(dados.size())) != 1 ||
        EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) != 1)
        throw EFscCTeException(
            QStringLiteral("Não foi possível assinar a chave do QR-Code com o certificado."));
    QByteArray assinatura(qsizetype(tamanho), '\0');
    if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char *>(assinatura.data()), &tamanho) != 1)
        throw EFscCTeException(
            QStringLiteral("Não foi possível assinar a chave do QR-Code com o certificado."));
    // The second call sets tamanho to the bytes really written. Without the cut, unused zero bytes
    // of the buffer would enter the Base64 text.
    assinatura.truncate(qsizetype(tamanho));
    return QString::fromLatin1(assinatura.toBase64());
}

} // namespace

// A printer destroyed before its component clears the component's pointer, which would otherwise
// dangle.
TFscCTeDACTEClass::~TFscCTeDACTEClass()
{
    if (m_fscCTe)
        m_fscCTe->SetDACTE(nullptr);
}

// DadosCTe is the first base, so DadosConf exists when TFscDFe receives a reference to it; with
// the bases swapped, the reference would be to an object not yet built.
TFscCTe::TFscCTe()
    : detail::DadosCTe(), TFscDFe(DadosConf, [](TConfiguracoesNFe &dados, const TFscDFe *owner) {
          // Makes the base component hold a TConfiguracoesCTe, which the static_cast in
          // Configuracoes() relies on.
          return std::make_unique<TConfiguracoesCTe>(dados, owner);
      })
{
    // The signer gets a function instead of a certificate, so the transport is asked for one when
    // the function is called and not during construction.
    m_assinador = std::make_unique<TDFeSSLXmlSec>(DadosConf.Certificados,
                                                  [this] { return Transporte().Certificado(); });
    // SSL is a plain pointer to the signer owned by m_assinador. Pointing it elsewhere does not
    // free that signer, and the replacement is not freed here.
    SSL = m_assinador.get();
    m_conhecimentos = std::make_unique<TConhecimentos>(*this);
    m_eventoCTe = std::make_unique<TEventoCTe>();
    m_webServices = std::make_unique<TWebServices>(*this);
}

// Unlinks the printer, which is not owned and may live longer, so that it does not keep the
// address of a destroyed component.
TFscCTe::~TFscCTe()
{
    SetDACTE(nullptr);
}

// Moves the link in three steps: release the old printer, take the new one away from another
// component, then point both sides at each other. Null does just the first.
void TFscCTe::SetDACTE(TFscCTeDACTEClass *dacte)
{
    if (dacte == m_dacte)
        return;
    if (m_dacte && m_dacte->m_fscCTe == this)
        m_dacte->m_fscCTe = nullptr;
    m_dacte = dacte;
    if (m_dacte) {
        // If component A holds the printer and B asks for it, A drops it here. That call also
        // clears the printer's back pointer, so the assignment below has to come after it.
        if (m_dacte->m_fscCTe && m_dacte->m_fscCTe != this)
            m_dacte->m_fscCTe->SetDACTE(nullptr);
        m_dacte->m_fscCTe = this;
    }
}

// Checks the whole list before touching an item: an empty list is refused, 20 events pass and 21
// do not. The events are changed in place, so the caller sees the completed values in EventoCTe
// afterwards, even when sending fails.
bool TFscCTe::EnviarEvento(qint64 idLote)
{
    TEventoCTe &eventos = EventoCTe();
    if (eventos.Evento.empty())
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (eventos.Evento.size() > 20)
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
            QString::number(eventos.Evento.size()));
    TCTeEnvEvento &servico = WebServices().EnvEvento;
    servico.idLote = idLote;
    for (TInfEventoCollectionItem &item : eventos.Evento) {
        TInfEvento &ev = item.InfEvento;
        // An explicit 0 counts as not given and becomes 1, the default LerFromIni also uses.
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        // The configured environment replaces whatever the event carried, including the production
        // value set by LerFromIni.
        ev.tpAmb = Configuracoes().Dados.WebServices.Ambiente;
        // Runs before the protocol test, so a loaded document can supply the protocol and the key;
        // the query to the authority is the last resort and costs one request per cancellation
        // still without it.
        CompletaEventoDoDocumento(ev);
        // A cancellation without the authorisation protocol takes it from the authority.
        if (ev.tpEvento == TfscTpEvento::teCancelamento && ev.detEvento.nProt.trimmed().isEmpty())
            ev.detEvento.nProt = ProtocoloPorConsulta(ev.chCTe);
    }
    const bool ok = servico.Executar();
    if (!ok)
        GerarException(servico.Msg);
    return ok;
}

void TFscCTe::SetStatus(TStatusFscCTe status)
{
    if (status == m_status)
        return;
    // Stored before the callback, so a handler that calls Status() sees the new value.
    m_status = status;
    if (OnStatusChange)
        OnStatusChange();
}

QString TFscCTe::GetNomeModeloDFe() const
{
    return ModeloCTeToPrefixo(Configuracoes().GeralCTe.ModeloDF());
}

QString TFscCTe::GetNameSpaceURI() const
{
    return kNamespaceCTe;
}

// Goes from service name to layout and from layout to schema; a failure at either step gives an
// empty name, which GerarNomeArqSchema takes as having no schema.
QString TFscCTe::NomeSchemaDoServico(const QString &nomeServico) const
{
    bool ok = false;
    const TLayOutCTe layout = LayOutDoServicoCTe(ok, nomeServico);
    if (!ok)
        return {};
    const TSchemaCTe schema = SchemaDoLayOutCTe(layout);
    return schema == TSchemaCTe::schErro ? QString() : NomeDoSchemaCTe(schema);
}

bool TFscCTe::cStatConfirmado(int valor)
{
    return valor == 100 || valor == 150;
}

// Contains both values of cStatConfirmado plus 110, 301 and 302, so a confirmed status is also a
// processed one. The values of cStatCancelado are in neither.
bool TFscCTe::cStatProcessado(int valor)
{
    return valor == 100 || valor == 110 || valor == 150 || valor == 301 || valor == 302;
}

bool TFscCTe::cStatCancelado(int valor)
{
    return valor == 101 || valor == 151 || valor == 155;
}

QString TFscCTe::UFFormaEmissao() const
{
    const TConfiguracoesCTe &conf = Configuracoes();
    switch (conf.Dados.Geral.FormaEmissao) {
    case TfscTipoEmissao::teSVCSP:
        return QStringLiteral("SVC-SP");
    case TfscTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    case TfscTipoEmissao::teSVCAN:
        return QStringLiteral("SVC-AN");
    // EPEC picks the contingency authority by state code. The two lists do not overlap: the ranges
    // of the second skip 26, 50 and 51, and 35 lies outside them. So 35 gives SVC-RS, 43 gives
    // SVC-SP, and a code in neither list gives an empty place.
    case TfscTipoEmissao::teDPEC: {
        const int c = conf.UFCodigo();
        if (c == 26 || c == 35 || c == 50 || c == 51)
            return QStringLiteral("SVC-RS");
        if ((c >= 11 && c <= 17) || (c >= 21 && c <= 25) || (c >= 27 && c <= 29) || (c >= 31 && c <= 33) ||
            (c >= 41 && c <= 43) || c == 52 || c == 53)
            return QStringLiteral("SVC-SP");
        return {};
    }
    default:
        return conf.WebServices.UF;
    }
}

void TFscCTe::LerServicoDeParams(TLayOutCTe layout, double &versao, QString &url)
{
    TConfiguracoesCTe &conf = Configuracoes();
    // versao goes into the lookup as the configured layout version and comes back through the same
    // parameter. The service and action names are received but not passed on to the caller.
    versao = NumeroDaVersaoCTe(conf.GeralCTe.VersaoDF);
    url.clear();
    QString servico, acao;
    TFscDFe::LerServicoDeParams(GetNomeModeloDFe(), UFFormaEmissao(), conf.Dados.WebServices.Ambiente,
                                NomeDoServicoCTe(layout), versao, url, servico, acao);
}

QString TFscCTe::LerVersaoDeParams(TLayOutCTe layout)
{
    TConfiguracoesCTe &conf = Configuracoes();
    // Uses the configured state, not UFFormaEmissao(), so a contingency form does not change which
    // entry the version comes from. Two decimals are fixed: 4 becomes "4.00".
    const double versao =
        TFscDFe::LerVersaoDeParams(GetNomeModeloDFe(), conf.WebServices.UF, conf.Dados.WebServices.Ambiente,
                                   NomeDoServicoCTe(layout), NumeroDaVersaoCTe(conf.GeralCTe.VersaoDF));
    return QString::number(versao, 'f', 2);
}

QString TFscCTe::GerarNomeArqSchema(TLayOutCTe layout, double versaoServico)
{
    const QString nome = NomeSchemaDoServico(NomeDoServicoCTe(layout));
    if (nome.isEmpty())
        return {};
    double versao = versaoServico;
    return LocalizarSchema(nome, versao);
}

QString TFscCTe::GerarNomeArqSchemaModal(const QString &xml, double versaoServico)
{
    // Zero means no version is known, and no file name can be made without one. Otherwise the
    // version is written with two decimals, so 4 ends in "_v4.00.xsd".
    if (versaoServico == 0)
        return {};
    return Config().PathSchemas() + NomeDoSchemaCTe(IdentificaSchemaModal(xml)) + QStringLiteral("_v") +
           QString::number(versaoServico, 'f', 2) + QStringLiteral(".xsd");
}

QString TFscCTe::GerarNomeArqSchemaEvento(TSchemaCTe schemaEvento, double versaoServico)
{
    if (versaoServico == 0)
        return {};
    return Config().PathSchemas() + NomeDoSchemaCTe(schemaEvento) + QStringLiteral("_v") +
           QString::number(versaoServico, 'f', 2) + QStringLiteral(".xsd");
}

// Tells the modal by the first element inside infModal, wherever infModal is in the text. The
// parsed document is freed on return, so the result is an enum value and not a node.
TSchemaCTe TFscCTe::IdentificaSchemaModal(const QString &xml)
{
    const XmlDocPtr doc = LeXmlSeguro(xml);
    if (!doc)
        return TSchemaCTe::schErro;
    xmlNode *infModal = primeiroElemento(xmlDocGetRootElement(doc.get()), [](xmlNode *n) {
        return nomeLocal(n) == QLatin1String("infModal");
    });
    const xmlNode *modal = nullptr;
    for (const xmlNode *c = infModal ? infModal->children : nullptr; c && !modal; c = c->next) {
        // Indented XML has text nodes between the elements, so the first child of infModal may be
        // whitespace; the loop goes on to the first real element.
        if (c->type == XML_ELEMENT_NODE)
            modal = c;
    }
    const QString nome = nomeLocal(modal);
    static const std::pair<const char *, TSchemaCTe> kModais[] = {
        {"rodo", TSchemaCTe::schcteModalRodoviario},  {"rodoOS", TSchemaCTe::schcteModalRodoviarioOS},
        {"aereo", TSchemaCTe::schcteModalAereo},      {"aquav", TSchemaCTe::schcteModalAquaviario},
        {"duto", TSchemaCTe::schcteModalDutoviario},  {"ferrov", TSchemaCTe::schcteModalFerroviario},
        {"multimodal", TSchemaCTe::schcteMultiModal},
    };
    for (const auto &[elemento, schema] : kModais) {
        // Whole names are compared, so "rodoOS" is not caught by the "rodo" entry ahead of it.
        if (nome == QLatin1String(elemento))
            return schema;
    }
    return TSchemaCTe::schErro;
}

QString TFscCTe::GetURLQRCode(int cUF, TfscTipoAmbiente tpAmb, TfscTipoEmissao tpEmis,
                              const QString &chaveCTe, double versao)
{
    (void)versao;
    QString lugar = CodigoUFToUF(cUF);
    // For homologation under SVC-SP, codes 41, 50 and 51 use the contingency place instead of the
    // state's own. UFFormaEmissao() reads the configured emission form and not tpEmis, so the
    // place is "SVC-SP" when the configuration has that form too.
    if (tpAmb == TfscTipoAmbiente::taHomologacao && tpEmis == TfscTipoEmissao::teSVCSP &&
        (cUF == 41 || cUF == 50 || cUF == 51))
        lugar = UFFormaEmissao();
    QString url = LerURLDeParams(QStringLiteral("CTe"), lugar, tpAmb, QStringLiteral("URL-QRCode"), 0);
    // An address that already carries parameters gets "&" before ours (a bare concatenation would glue
    // "chCTe" to its last value).
    if (!url.contains(QLatin1Char('?')))
        url += QLatin1Char('?');
    else if (!url.endsWith(QLatin1Char('?')) && !url.endsWith(QLatin1Char('&')))
        url += QLatin1Char('&');
    // The digits are extracted once and used both in the address and as the signed bytes, so the
    // signature covers exactly the key shown.
    const QString chave = shared::ApenasNumeros(chaveCTe);
    QString parametros = QStringLiteral("chCTe=") + chave + QStringLiteral("&tpAmb=") +
                         (tpAmb == TfscTipoAmbiente::taProducao ? QLatin1Char('1') : QLatin1Char('2'));
    // The certificate is asked for in these two forms alone; with another form the address is
    // built without one.
    if (tpEmis == TfscTipoEmissao::teDPEC || tpEmis == TfscTipoEmissao::teFSDA)
        parametros += QStringLiteral("&sign=") + assinaSHA1(Transporte().Certificado(), chave.toLatin1());
    return url + parametros;
}

QString TFscCTe::GetURLConsulta(int cUF, TfscTipoAmbiente tpAmb, double versao)
{
    (void)versao;
    return LerURLDeParams(QStringLiteral("CTe"), CodigoUFToUF(cUF), tpAmb, QStringLiteral("URL-ConsultaCTe"),
                          0);
}

void TFscCTe::EnviarEmail(const TNFeEmail &mensagem)
{
    // Tested before the status changes, so a missing mail component raises without OnStatusChange
    // being called.
    if (!MAIL)
        throw EFscCTeException(QStringLiteral("Componente ZAVoRaza não associado"));
    SetStatus(TStatusFscCTe::stCTeEmail);
    // The destructor puts the status back to idle when the method ends, whether Enviar returns or
    // throws; a plain call after it would be skipped by an exception.
    struct Ocioso
    {
        TFscCTe &cte;
        ~Ocioso() { cte.SetStatus(TStatusFscCTe::stCTeIdle); }
    } ocioso{*this};
    MAIL->Enviar(mensagem);
}

} // namespace tavil::fiscal::cte
