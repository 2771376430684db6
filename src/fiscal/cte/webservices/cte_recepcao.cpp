/*
 * Sends CT-e, CT-e OS and GTV-e documents and attaches the authority's protocols to them.
 * TCTeRecepcao gets either a protocol at once, in synchronous mode, or a receipt for a batch.
 * TCTeRetRecepcao queries a receipt, repeating while the batch is in process, and hands the
 * protocols to the documents; TCTeRecibo makes a plain query that leaves the documents alone.
 * AplicarProtocoloCTe is the common end of the first two. PrepararServico sets m_versaoDF first,
 * because DefinirURL needs it for the address and VersaoServico.
 */
#include "fiscal/cte/webservices/cte_recepcao.h"

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "platform/core/sleeper.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

// 500 times 1024, compared with the number of characters in DadosMsg.
constexpr qsizetype kMaxDadosMsg = 512000;
const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

QString formataDataHora(platform::TDateTime dt)
{
    return dt.isZero() ? QString() : dt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The layout version of the call: that of the first document, else the configured one.
TVersaoCTe versaoDosDocumentos(TConhecimentos &docs, TVersaoCTe configurada)
{
    // A document whose version is not recognised is treated like an empty list: the configured
    // version applies.
    if (docs.Count() == 0)
        return configurada;
    bool ok = false;
    const TVersaoCTe v = DblToVersaoCTe(ok, docs.Items(0).CTe().infCTe.versao);
    return ok ? v : configurada;
}

// Address and version of the document services: the model and state of the first document (the
// configured ones without documents), its environment checked against the configuration, SVC-RS / SVC-SP
// by the emission form.
void resolveURLDocumentos(TFscCTe &cte, TConhecimentos &docs, TLayOutCTe layout, TVersaoCTe versaoDF,
                          QString &url, QString &versaoServico)
{
    TConfiguracoesCTe &conf = cte.Configuracoes();
    versaoServico.clear();
    url.clear();
    TModeloCTe modelo = conf.GeralCTe.ModeloDF();
    int cUF = conf.UFCodigo();
    // Only the first document is examined, so those sent together must share model, state and
    // environment.
    if (docs.Count() > 0) {
        const TCTe &doc = docs.Items(0).CTe();
        bool ok = false;
        const TModeloCTe m = StrToModeloCTe(ok, QString::number(doc.ide.modelo));
        // An unrecognised model number leaves the configured model in force.
        if (ok)
            modelo = m;
        cUF = doc.ide.cUF;
        // Checked before the lookup, so a document made for one environment is not sent to the
        // address of the other.
        if (doc.ide.tpAmb != conf.Dados.WebServices.Ambiente)
            throw EFscCTeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no "
                                                  "Componente (Configuracoes.WebServices.Ambiente)"));
    }
    double versao = NumeroDaVersaoCTe(versaoDF);
    const TfscTipoEmissao forma = conf.Dados.Geral.FormaEmissao;
    // In contingency the place replaces the state in the lookup, whatever state the document
    // names.
    const QString uf = forma == TfscTipoEmissao::teSVCRS   ? QStringLiteral("SVC-RS")
                       : forma == TfscTipoEmissao::teSVCSP ? QStringLiteral("SVC-SP")
                                                           : CodigoUFToUF(cUF);
    QString servico, acao;
    cte.TFscDFe::LerServicoDeParams(ModeloCTeToPrefixo(modelo), uf, conf.Dados.WebServices.Ambiente,
                                    NomeDoServicoCTe(layout), versao, url, servico, acao);
    versaoServico = QString::number(versao, 'f', 2);
}

// The element of that name in a document's text, from its start tag to the following end tag (no
// declaration); empty when absent.
QString recortaElemento(const QString &xml, const QString &nome)
{
    const QString abre = QLatin1Char('<') + nome;
    qsizetype ini = xml.indexOf(abre);
    while (ini >= 0) {
        const qsizetype depois = ini + abre.size();
        const QChar c = depois < xml.size() ? xml.at(depois) : QChar();
        // The character after the name must end it, otherwise a search for "CTe" would stop at
        // "<CTeOS". At the end of the text the null character matches none of these and the search
        // goes on to fail.
        if (c == QLatin1Char(' ') || c == QLatin1Char('>') || c == QLatin1Char('\t') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        ini = xml.indexOf(abre, depois);
    }
    if (ini < 0)
        return {};
    // In "<a><GTVe>x</GTVe></a>" the start is 3 and the end tag is at 10 with 7 characters, so 10
    // + 7 - 3 = 14 characters are cut. A start tag with no end tag gives an empty text.
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype fim = xml.indexOf(fecha, ini);
    return fim < 0 ? QString() : xml.mid(ini, fim + fecha.size() - ini);
}

// Base64 of the gzip of the text's UTF-8 bytes (modification time 0, operating-system byte 255).
QString compactaMensagem(const QString &texto)
{
    QByteArray gz = CompactaGZip(texto.toUtf8());
    // Position 9 is the last byte of the fixed gzip header. The size test protects the index if
    // compression gave less than a header.
    if (gz.size() > 9)
        gz[9] = char(0xFF);
    return QString::fromLatin1(gz.toBase64());
}

QString pedidoRecibo(const QString &versaoServico, TfscTipoAmbiente tpAmb, const QString &recibo)
{
    // Shared by the two receipt queries, which differ in where they take the environment and the
    // receipt from.
    TConsReciDFe cons(versaoServico, QStringLiteral("xmlns=\"") + kNamespaceCTe + QLatin1Char('"'),
                      QStringLiteral("CTe"));
    cons.tpAmb = tpAmb;
    cons.nRec = recibo;
    cons.GerarXML();
    return cons.Gerador.ArquivoFormatoXML;
}

struct Campos
{
    xmlNode *no;
    QString str(const char *nome) const
    {
        // The node itself is excluded, so the result is the first descendant of that name at
        // whatever depth; a missing one gives an empty text.
        xmlNode *n =
            primeiroElemento(no, [&](xmlNode *e) { return e != no && nomeLocal(e) == QLatin1String(nome); });
        return n ? textoNo(n).trimmed() : QString();
    }
};

} // namespace

// ---- protocols -------------------------------------------------------------------------------

void AplicarProtocoloCTe(TFscCTe &owner, Conhecimento &doc, const ProtocoloCTe &prot,
                         const QString &versaoServico)
{
    // The digest is tested before anything is written, so a mismatch leaves the document's
    // protocol data as it was. A protocol without a digest, as a rejection may be, skips the test.
    TCTe &cte = doc.CTe();
    // Base64 text: compared exactly, letter case included.
    if (owner.Configuracoes().Geral.ValidarDigest && !prot.digVal.isEmpty() &&
        prot.digVal != cte.signature.DigestValue) {
        const QString msg =
            QStringLiteral("DigestValue do documento ") + doc.NumID() + QStringLiteral(" não confere.");
        bool tratado = false;
        // Logged before raising, so the mismatch is recorded even if a caller handles the
        // exception.
        owner.FazerLog(QStringLiteral("ERRO: ") + msg, tratado);
        throw EFscCTeException(msg);
    }
    // Copied for rejections too, so that status and reason can be read from the document. A status
    // that is not a processed one stops after this block, without an authorised file.
    TProcCTe &p = cte.procCTe;
    p.tpAmb = prot.tpAmb;
    p.verAplic = prot.verAplic;
    p.chCTe = prot.chCTe;
    p.dhRecbto = prot.dhRecbto;
    p.nProt = prot.nProt;
    p.digVal = prot.digVal;
    p.cStat = prot.cStat;
    p.xMotivo = prot.xMotivo;
    p.Id = prot.Id;
    if (!TFscCTe::cStatProcessado(prot.cStat))
        return;
    // The signed bytes as they were sent, with the protocol as the authority wrote it.
    TProcCTe proc;
    // The declaration must go because the text is placed inside another element.
    proc.XML_CTe = RemoveDeclaracao(doc.XMLAssinado());
    proc.XML_prot = prot.XMLprot;
    proc.Versao = versaoServico;
    if (!proc.GerarXML())
        throw EFscCTeException(QStringLiteral("Falha ao gerar o arquivo autorizado do documento ") +
                               doc.NumID() + QStringLiteral(":\r\n") +
                               proc.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n")));
    // Kept aside and set again afterwards, so the signed text survives whatever setXMLOriginal
    // does to it.
    const QString assinado = doc.XMLAssinado();
    doc.setXMLOriginal(proc.Gerador.ArquivoFormatoXML);
    doc.setXMLAssinado(assinado);
    const TConfiguracoesCTe &conf = owner.Configuracoes();
    // With SalvarApenasCTeProcessados on, the document must also count as processed, a state that
    // rests on the data set above.
    if (conf.Dados.Arquivos.Salvar && (!conf.ArquivosCTe.SalvarApenasCTeProcessados || doc.Processado()))
        doc.GravarXMLAtualizado();
}

// ---- TretEnvCTe ------------------------------------------------------------------------------

bool TretEnvCTe::LerXml()
{
    try {
        const XmlDocPtr doc =
            Arquivo.trimmed().isEmpty() ? XmlDocPtr() : LeXmlSeguro(RemoveDeclaracao(Arquivo));
        xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        if (!raiz)
            return false;
        xmlNode *ret = nullptr;
        // The comparison is case-sensitive, so both spellings of the root are tried.
        for (const char *nome : {"retEnviCte", "retEnviCTe"}) {
            ret = primeiroElemento(raiz, [&](xmlNode *e) { return nomeLocal(e) == QLatin1String(nome); });
            if (ret)
                break;
        }
        if (!ret)
            return false;
        const Campos c{ret};
        versao = atributo(ret, "versao");
        bool ok = false;
        const QString amb = c.str("tpAmb");
        // A missing environment reads as the test one.
        tpAmb = amb.isEmpty() ? TfscTipoAmbiente::taHomologacao : StrToTipoAmbiente(ok, amb);
        cUF = c.str("cUF").toInt();
        verAplic = c.str("verAplic");
        cStat = c.str("cStat").toInt();
        xMotivo = c.str("xMotivo");
        // These three sit in a group below the root; the descendant search reaches them without
        // naming it.
        infRec.nRec = c.str("nRec");
        infRec.dhRecbto = LeDataHoraRetorno(c.str("dhRecbto"));
        infRec.tMed = c.str("tMed").toInt();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// ---- TCTeRecepcao ----------------------------------------------------------------------------

TCTeRecepcao::TCTeRecepcao(TFscCTe &owner, TConhecimentos &conhecimentos)
    : TCTeWebService(owner), m_conhecimentos(conhecimentos)
{
    TCTeRecepcao::Clear();
}

void TCTeRecepcao::Clear()
{
    // Sincrono and the batch number are not reset here; they belong to the request being prepared.
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeRecepcao;
    m_layout = TLayOutCTe::LayCTeRecepcao;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    TMed = 0;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    m_recibo.clear();
    dhRecbto = {};
    Protocolo.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    // One object for each kind of answer. TratarResposta fills one according to model and
    // Sincrono, and MontarMsgLog picks by the same test, so the two conditions must stay alike.
    m_retorno = std::make_unique<TretEnvCTe>();
    m_retornoSincrono = std::make_unique<TRetConsSitCTe>();
}

TModeloCTe TCTeRecepcao::Modelo() const
{
    return m_confCTe.GeralCTe.ModeloDF();
}

void TCTeRecepcao::PrepararServico()
{
    // Layout 4.00 has no batch path here. The flag is forced before the base class goes on because
    // the address, the service name and the message depend on it, and it stays set afterwards.
    if (Layout4())
        Sincrono = true;
    m_versaoDF = versaoDosDocumentos(m_conhecimentos, m_confCTe.GeralCTe.VersaoDF);
    TCTeWebService::PrepararServico();
}

void TCTeRecepcao::DefinirURL()
{
    // Besides the layout this decides on the SOAP header: CT-e OS and the batch carry one, GTV-e
    // and the synchronous CT-e do not. The layout must be set before the lookup, which takes the
    // service name from it.
    switch (Modelo()) {
    case TModeloCTe::moCTeOS:
        m_layout = TLayOutCTe::LayCTeRecepcaoOS;
        DefinirCabecalho();
        break;
    case TModeloCTe::moGTVe:
        m_layout = TLayOutCTe::LayCTeRecepcaoGTVe;
        HeaderElement.clear();
        break;
    case TModeloCTe::moCTe:
        if (Sincrono) {
            m_layout = TLayOutCTe::LayCTeRecepcaoSinc;
            HeaderElement.clear();
        } else {
            m_layout = TLayOutCTe::LayCTeRecepcao;
            DefinirCabecalho();
        }
        break;
    }
    resolveURLDocumentos(m_cte, m_conhecimentos, m_layout, m_versaoDF, URL, VersaoServico);
    TpAmb = m_conf.Dados.WebServices.Ambiente;
}

void TCTeRecepcao::DefinirServicoEAction()
{
    const bool v4 = Layout4();
    QString palavra, operacao;
    // The batch branch has a single name because PrepararServico has already made 4.00
    // synchronous. Names and operations change separately between versions, so neither can be
    // derived from the other.
    switch (Modelo()) {
    case TModeloCTe::moCTeOS:
        palavra = v4 ? QStringLiteral("CTeRecepcaoOSV4") : QStringLiteral("CteRecepcaoOS");
        operacao = v4 ? QStringLiteral("/cteRecepcaoOS") : QStringLiteral("/cteOSRecepcao");
        break;
    case TModeloCTe::moGTVe:
        palavra = v4 ? QStringLiteral("CTeRecepcaoGTVeV4") : QStringLiteral("CTeRecepcaoGTVe");
        operacao = QStringLiteral("/cteRecepcaoGTVe");
        break;
    case TModeloCTe::moCTe:
        if (Sincrono) {
            palavra = v4 ? QStringLiteral("CTeRecepcaoSincV4") : QStringLiteral("CteRecepcaoSinc");
            operacao = v4 ? QStringLiteral("/cteRecepcao") : QStringLiteral("/cteRecepcaoSinc");
        } else {
            palavra = QStringLiteral("CteRecepcao");
            operacao = QStringLiteral("/cteRecepcaoLote");
        }
        break;
    }
    Servico = RaizWsdl() + palavra;
    SoapAction = Servico + operacao;
}

void TCTeRecepcao::DefinirDadosMsg()
{
    const int n = m_conhecimentos.Count();
    // Common to the kinds that carry one document per call: more than one is an error, and none
    // gives an empty message. When the text is compressed, MsgUnZip keeps the readable form.
    const auto unico = [&](const QString &nome, const QString &texto, bool compacta) {
        if (n > 1)
            GerarErro(texto + QString::number(n));
        DadosMsg = n > 0 ? recortaElemento(m_conhecimentos.Items(0).XMLAssinado(), nome) : QString();
        if (compacta) {
            MsgUnZip = DadosMsg;
            DadosMsg = compactaMensagem(DadosMsg);
        }
    };
    const TModeloCTe modelo = Modelo();
    if (modelo == TModeloCTe::moCTeOS) {
        // CT-e OS is compressed under 4.00 alone, while GTV-e and the synchronous CT-e are
        // compressed in each case.
        unico(QStringLiteral("CTeOS"),
              QStringLiteral("ERRO: Conjunto de CT-e OS transmitidos (máximo de 1 CT-e OS) excedido. "
                             "Quantidade atual: "),
              Layout4());
    } else if (modelo == TModeloCTe::moGTVe) {
        unico(QStringLiteral("GTVe"),
              QStringLiteral("ERRO: Conjunto de GTV-e transmitidos (máximo de 1 GTV-e) excedido. "
                             "Quantidade atual: "),
              true);
    } else if (Sincrono) {
        unico(QStringLiteral("CTe"),
              QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. "
                             "Quantidade atual: "),
              true);
    } else {
        QString documentos;
        // The signed elements are copied as they stand, in list order. Cutting out the element
        // also removes an XML declaration, which would be invalid inside enviCTe.
        for (int i = 0; i < n; ++i)
            documentos += recortaElemento(m_conhecimentos.Items(i).XMLAssinado(), QStringLiteral("CTe"));
        // The batch number is text placed into XML by hand, hence the escaping.
        DadosMsg = QStringLiteral("<enviCTe xmlns=\"") + kNamespaceCTe + QStringLiteral("\" versao=\"") +
                   VersaoServico + QStringLiteral("\"><idLote>") + m_lote.toHtmlEscaped() +
                   QStringLiteral("</idLote>") + documentos + QStringLiteral("</enviCTe>");
    }
    // Measured on what is sent, so for compressed messages it is the Base64 text that counts.
    // 512000 characters still pass; 614400 are refused and reported as 600 Kbytes.
    if (DadosMsg.size() > kMaxDadosMsg)
        GerarErro(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                  QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // A receipt from an earlier send must not name the files of this one, see PrefixoArquivo.
    m_recibo.clear();
    // A synchronous answer is saved under the batch number as "pro-lot".
    if (modelo != TModeloCTe::moCTe || Sincrono)
        ArqResp = QStringLiteral("pro-lot");
}

bool TCTeRecepcao::TratarResposta()
{
    // The result element is named differently by model, mode and version, so the known names are
    // tried without regard to case.
    RetWS = ExtrairResultado({QStringLiteral("cteRecepcaoLoteResult"), QStringLiteral("cteRecepcaoOSResult"),
                              QStringLiteral("cteOSRecepcaoResult"), QStringLiteral("cteRecepcaoOSCTResult"),
                              QStringLiteral("cteRecepcaoSincResult"),
                              QStringLiteral("CTeRecepcaoGTVeResult"), QStringLiteral("cteRecepcaoResult")},
                             Qt::CaseInsensitive);
    VerificarRetornoVazio();
    const TModeloCTe modelo = Modelo();
    // A batch answer brings a receipt and no protocol. 103 therefore means received, and the
    // outcome for the documents comes later through the receipt query.
    if (modelo == TModeloCTe::moCTe && !Sincrono) {
        TretEnvCTe &ret = *m_retorno;
        ret.Arquivo = RetWS;
        ret.LerXml();
        versao = ret.versao;
        TpAmb = ret.tpAmb;
        verAplic = ret.verAplic;
        cStat = ret.cStat;
        xMotivo = ret.xMotivo;
        dhRecbto = ret.infRec.dhRecbto;
        TMed = ret.infRec.tMed;
        cUF = ret.cUF;
        Msg = xMotivo;
        m_recibo = ret.infRec.nRec;
        return cStat == 103;
    }
    TRetConsSitCTe &ret = *m_retornoSincrono;
    // The reader has to be told which root to expect. For CT-e OS the first of three names found
    // in the text is taken, with retCTeOS as the fallback.
    if (modelo == TModeloCTe::moCTe) {
        ret.Raiz = QStringLiteral("retCTe");
    } else if (modelo == TModeloCTe::moGTVe) {
        ret.Raiz = QStringLiteral("retGTVe");
    } else {
        ret.Raiz = QStringLiteral("retCTeOS");
        for (const char *nome : {"retCTeOS", "retEnviOS", "retConsReciCTe"}) {
            if (RetWS.contains(QLatin1Char('<') + QLatin1String(nome))) {
                ret.Raiz = QLatin1String(nome);
                break;
            }
        }
    }
    ret.XmlRetorno = RetWS;
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cUF = ret.cUF;
    // The protocol's own status and reason win over those of the envelope: an outer 104 with a
    // protocol of 100 gives 100. Without a protocol the outer values stay.
    cStat = ret.protCTe.cStat > 0 ? ret.protCTe.cStat : ret.cStat;
    xMotivo = ret.protCTe.xMotivo.isEmpty() ? ret.xMotivo : ret.protCTe.xMotivo;
    Msg = xMotivo;
    // Tests the protocol's status and not cStat, which may come from the outer answer.
    const bool resultado = TFscCTe::cStatProcessado(ret.protCTe.cStat);
    if (!resultado)
        return false;
    Protocolo = ret.protCTe.nProt;
    // The key is reduced to digits to compare with NumID(). If no document matches, nothing is
    // applied, yet the method still returns true.
    const QString chave = shared::ApenasNumeros(ret.protCTe.chCTe);
    for (int i = 0; i < m_conhecimentos.Count(); ++i) {
        if (m_conhecimentos.Items(i).NumID() != chave)
            continue;
        ProtocoloCTe prot;
        prot.tpAmb = ret.tpAmb;
        prot.verAplic = ret.verAplic;
        prot.chCTe = ret.protCTe.chCTe;
        prot.dhRecbto = ret.protCTe.dhRecbto;
        prot.nProt = ret.protCTe.nProt;
        prot.digVal = ret.protCTe.digVal;
        prot.cStat = ret.protCTe.cStat;
        prot.xMotivo = ret.protCTe.xMotivo;
        prot.Id = ret.protCTe.Id;
        // The protocol's original text goes along, because the authorised file must hold it as the
        // authority wrote it.
        prot.XMLprot = ret.XMLprotCTe;
        AplicarProtocoloCTe(m_cte, m_conhecimentos.Items(i), prot, VersaoServico);
        break;
    }
    return true;
}

QString TCTeRecepcao::MontarMsgLog()
{
    if (Modelo() == TModeloCTe::moCTe && !Sincrono) {
        const TretEnvCTe &r = *m_retorno;
        return QStringLiteral(
                   "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: "
                   "%4 \r\nStatus Descrição: %5 \r\nUF: %6 \r\nRecibo: %7 \r\nRecebimento: %8 \r\n"
                   "Tempo Médio: %9 \r\n")
            .arg(r.versao, TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo,
                 CodigoUFToUF(r.cUF), r.infRec.nRec, formataDataHora(r.infRec.dhRecbto),
                 QString::number(r.infRec.tMed));
    }
    const TRetConsSitCTe &r = *m_retornoSincrono;
    // Same preference as in TratarResposta: the protocol's status and reason when present, else
    // the outer ones.
    const int codigo = r.protCTe.cStat != 0 ? r.protCTe.cStat : r.cStat;
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 "
               "\r\nStatus Descrição: %5 \r\nUF: %6 \r\ndhRecbto: %7 \r\nchCTe: %8 \r\n")
        .arg(r.versao, TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(codigo),
             r.protCTe.xMotivo.isEmpty() ? r.xMotivo : r.protCTe.xMotivo, CodigoUFToUF(r.cUF),
             formataDataHora(r.protCTe.dhRecbto), r.chCTe);
}

QString TCTeRecepcao::PrefixoArquivo() const
{
    // An asynchronous CT-e or GTV-e is filed under the batch number. The others prefer a receipt,
    // but DefinirDadosMsg empties it, so the batch number serves there too.
    if (!Sincrono && Modelo() != TModeloCTe::moCTeOS)
        return Lote();
    return Recibo().isEmpty() ? Lote() : Recibo();
}

// ---- TCTeRetRecepcao -------------------------------------------------------------------------

TCTeRetRecepcao::TCTeRetRecepcao(TFscCTe &owner, TConhecimentos &conhecimentos)
    : TCTeWebService(owner), Dormir([](unsigned ms) { platform::sleepFor(std::chrono::milliseconds(ms)); }),
      m_conhecimentos(conhecimentos)
{
    // There is no earlier answer yet, so this first Clear skips the withdrawal of protocols.
    // Dormir starts as a real sleep and can be replaced to change how the retries wait.
    TCTeRetRecepcao::Clear();
}

void TCTeRetRecepcao::Clear()
{
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeRetRecepcao;
    m_layout = TLayOutCTe::LayCTeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cMsg = 0;
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    if (m_retorno) {
        // The documents of the previous answer lose the protocol it gave them.
        for (const TProtDFeCollectionItem &prot : m_retorno->ProtDFe) {
            const QString chave = shared::ApenasNumeros(prot.chDFe);
            for (int i = 0; i < m_conhecimentos.Count(); ++i) {
                if (m_conhecimentos.Items(i).NumID() != chave)
                    continue;
                // Each document with the key is reset, not just the first. Status 0 means it no
                // longer shows the outcome of the old query.
                TProcCTe &p = m_conhecimentos.Items(i).CTe().procCTe;
                p.verAplic.clear();
                p.chCTe.clear();
                p.dhRecbto = {};
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
            }
        }
    }
    // Must come after the loop, which takes the keys from the old answer. References into that
    // answer end here.
    m_retorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("CTe"));
}

void TCTeRetRecepcao::PrepararServico()
{
    m_versaoDF = versaoDosDocumentos(m_conhecimentos, m_confCTe.GeralCTe.VersaoDF);
    TCTeWebService::PrepararServico();
}

void TCTeRetRecepcao::DefinirURL()
{
    DefinirCabecalho();
    m_layout = TLayOutCTe::LayCTeRetRecepcao;
    resolveURLDocumentos(m_cte, m_conhecimentos, m_layout, m_versaoDF, URL, VersaoServico);
}

void TCTeRetRecepcao::DefinirServicoEAction()
{
    Servico = RaizWsdl() + QStringLiteral("CteRetRecepcao");
    SoapAction = Servico + QStringLiteral("/cteRetRecepcao");
}

void TCTeRetRecepcao::DefinirDadosMsg()
{
    DadosMsg = pedidoRecibo(VersaoServico, m_conf.Dados.WebServices.Ambiente, m_recibo);
}

bool TCTeRetRecepcao::TratarResposta()
{
    ConteudoDaResposta(QStringLiteral("cteRetRecepcaoResult"));
    LeRetornoRecibo(*this, *m_retorno, RetWS);
    Msg = xMotivo;
    // True stands for 105, a batch still in process, and not for success: Executar passes it on as
    // the sign that the query should be repeated.
    return cStat == 105;
}

bool TCTeRetRecepcao::Executar()
{
    m_cte.SetStatus(TStatusFscCTe::stCTeRetRecepcao);
    // The destructor puts the component back to idle on each way out, including an exception from
    // the query or from a digest mismatch.
    struct Ocioso
    {
        TFscCTe &cte;
        ~Ocioso() { cte.SetStatus(TStatusFscCTe::stCTeIdle); }
    } ocioso{m_cte};
    // The base version is named explicitly; a plain Executar() in the lambda would call this
    // method again without end.
    ConsultaComTentativas(m_conf.WebServices, Dormir, [this] { return TCTeWebService::Executar(); });
    // 104 means the batch has been processed and protocols are there to apply. Another final
    // status gives false, with the fields still describing the last answer.
    if (cStat == 104)
        return AplicarProtocolos();
    return false;
}

bool TCTeRetRecepcao::AplicarProtocolos()
{
    const std::vector<TProtDFeCollectionItem> &prots = m_retorno->ProtDFe;
    if (!prots.empty()) {
        xMotivo = prots.front().xMotivo;
        Msg = xMotivo;
    }
    // An exception from AplicarProtocoloCTe ends the loop: documents handled before it keep their
    // protocol, later ones get none.
    for (const TProtDFeCollectionItem &item : prots) {
        const QString chave = shared::ApenasNumeros(item.chDFe);
        for (int i = 0; i < m_conhecimentos.Count(); ++i) {
            if (m_conhecimentos.Items(i).NumID() != chave)
                continue;
            ProtocoloCTe prot;
            prot.tpAmb = item.tpAmb;
            prot.verAplic = item.verAplic;
            prot.chCTe = item.chDFe;
            prot.dhRecbto = item.dhRecbto;
            prot.nProt = item.nProt;
            prot.digVal = item.digVal;
            prot.cStat = item.cStat;
            prot.xMotivo = item.xMotivo;
            prot.Id = item.Id;
            prot.XMLprot = item.XMLprotDFe;
            AplicarProtocoloCTe(m_cte, m_conhecimentos.Items(i), prot, VersaoServico);
            // The protocol goes to the first document with the key.
            break;
        }
    }
    bool algumConfirmado = false;
    QString naoConfirmados;
    // Runs over the whole list and not just the answer, so a document for which no protocol came
    // is reported as well.
    for (int i = 0; i < m_conhecimentos.Count(); ++i) {
        Conhecimento &doc = m_conhecimentos.Items(i);
        if (doc.Confirmado()) {
            algumConfirmado = true;
            continue;
        }
        // Number 12 refused with status 204 gives a line such as "12->204-" followed by the
        // document's message.
        naoConfirmados += QString::number(doc.CTe().ide.nCT) + QStringLiteral("->") +
                          QString::number(doc.cStat()) + QLatin1Char('-') + doc.Msg() +
                          QStringLiteral("\r\n");
    }
    // Replaces the reason of the first protocol set above, which remains when all the documents
    // are confirmed.
    if (!naoConfirmados.isEmpty())
        Msg = QStringLiteral("Conhecimento(s) não confirmados:\r\n") + naoConfirmados;
    if (!prots.empty()) {
        ChaveCTe = prots.front().chDFe;
        Protocolo = prots.front().nProt;
        // From here cStat no longer holds the 104 of the batch but the first protocol's status.
        // Executar has made its test by then.
        cStat = prots.front().cStat;
    }
    // One confirmed document is enough for true, so after a partly refused batch the caller must
    // read Msg to learn of the others.
    return algumConfirmado;
}

QString TCTeRetRecepcao::MontarMsgLog()
{
    return MontarMsgLogRecibo(*m_retorno, m_retorno->nRec, true);
}

// ---- TCTeRecibo ------------------------------------------------------------------------------

TCTeRecibo::TCTeRecibo(TFscCTe &owner, TConhecimentos &conhecimentos)
    : TCTeWebService(owner), m_conhecimentos(conhecimentos)
{
    TCTeRecibo::Clear();
}

void TCTeRecibo::Clear()
{
    // No protocols are withdrawn here, unlike in TCTeRetRecepcao::Clear, because this class does
    // not write to the documents. Recibo is kept as well, being the caller's input.
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeRecibo;
    m_layout = TLayOutCTe::LayCTeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    xMsg.clear();
    cMsg = 0;
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    m_retorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("CTe"));
}

void TCTeRecibo::PrepararServico()
{
    // The documents serve to find the version and the address. With an empty list the configured
    // values are used, so a receipt can be queried without its documents loaded.
    m_versaoDF = versaoDosDocumentos(m_conhecimentos, m_confCTe.GeralCTe.VersaoDF);
    TCTeWebService::PrepararServico();
}

void TCTeRecibo::DefinirURL()
{
    DefinirCabecalho();
    m_layout = TLayOutCTe::LayCTeRetRecepcao;
    resolveURLDocumentos(m_cte, m_conhecimentos, m_layout, m_versaoDF, URL, VersaoServico);
    // DefinirDadosMsg sends TpAmb, so it is set to the configured environment again before each
    // query.
    TpAmb = m_conf.Dados.WebServices.Ambiente;
}

void TCTeRecibo::DefinirServicoEAction()
{
    Servico = RaizWsdl() + QStringLiteral("CteRetRecepcao");
    SoapAction = Servico + QStringLiteral("/cteRetRecepcao");
}

void TCTeRecibo::DefinirDadosMsg()
{
    DadosMsg = pedidoRecibo(VersaoServico, TpAmb, Recibo);
}

bool TCTeRecibo::TratarResposta()
{
    ConteudoDaResposta(QStringLiteral("cteRetRecepcaoResult"));
    LeRetornoRecibo(*this, *m_retorno, RetWS);
    Msg = xMotivo;
    // Here true does mean a processed batch. 105 gives false and is not repeated, as this class
    // has no waiting loop of its own.
    return cStat == 104;
}

QString TCTeRecibo::MontarMsgLog()
{
    return MontarMsgLogRecibo(*m_retorno, m_retorno->nRec, false);
}

} // namespace tavil::fiscal::cte
