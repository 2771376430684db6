/*
 * Sends a batch of fiscal documents for authorisation, queries its receipt and joins the returned
 * protocols to the documents. TNFeRecepcao sends the batch and comes back with a protocol or a
 * receipt number; TNFeRetRecepcao asks about a receipt until the batch leaves processing and then
 * applies the protocols; TNFeRecibo reads the same kind of answer but joins nothing. These
 * services fix the layout version in PrepararServico, because address, service names and SOAP
 * header depend on it. Documents are matched to protocols by access key, and both joining paths
 * meet in AplicarProtocolo, which updates the document in memory and, if so configured, on disk.
 */
#include "fiscal/webservices/nfe_autorizacao.h"

#include "fiscal/webservices/integrador.h"

#include <chrono>
#include <thread>

#include <QFileInfo>

#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "platform/core/sleeper.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// Reads the receipt answer and takes its situation into the service (the batch-return and receipt services).
constexpr int kMaxNFe = 50;
// Compared with the final DadosMsg, so a zipped batch is measured after compression and Base64.
// 512000 / 1024 = 500, the figure in the error text.
constexpr qsizetype kMaxDadosMsg = 512000;

// A zero moment gives an empty text, so the log shows a blank instead of a made-up date.
QString formataDataHora(platform::TDateTime dt)
{
    return dt.isZero() ? QString() : dt.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The layout version of a document's infNFe.versao.
TfscVersaoDF versaoDoDocumento(double versao)
{
    // Each test sees only what the earlier ones let through: 2.0 gives ve200, 3.0 gives ve300, 3.1
    // gives ve310 and 4.0 gives ve400.
    if (versao < 3)
        return TfscVersaoDF::ve200;
    if (versao < 3.1)
        return TfscVersaoDF::ve300;
    if (versao < 4)
        return TfscVersaoDF::ve310;
    return TfscVersaoDF::ve400;
}

// The version in force for a batch: that of its first document, else the configured one.
TfscVersaoDF versaoEmVigor(TNotasFiscais &notas, const TConfiguracoes &conf)
{
    // The whole batch goes out under the version of its first document; the others are not looked
    // at.
    return notas.Count() > 0 ? versaoDoDocumento(notas.Items(0).NFe().infNFe.Versao)
                             : conf.Dados.Geral.VersaoDF;
}

// Address, service and version of the batch services: the model and state of the first document
// (the configured ones without documents), SVC-AN/SVC-RS by the emission form; the authorisation
// layout when the version, model and state use it.
struct Resolucao
{
    // Which of the two candidate layouts was chosen; the callers store it and later pick the
    // service name by it.
    TLayOut layout;
    TfscTipoAmbiente tpAmb;
};

// The callers pass their own URL, Servico, SoapAction and VersaoServico as the output references.
// This has to run before DefinirServicoEAction, which for version 4 fills in only the names that
// stayed empty here.
Resolucao resolveServicoLote(TFscNFe &nfe, TNotasFiscais &notas, TfscVersaoDF versao, TLayOut autorizacao,
                             TLayOut antigo, QString &url, QString &servico, QString &soapAction,
                             QString &versaoServico)
{
    TConfiguracoes &conf = nfe.Config();
    TfscModeloDF modelo = conf.Dados.Geral.ModeloDF;
    int cUF = conf.UFCodigo();
    if (notas.Count() > 0) {
        const TNFe &doc = notas.Items(0).NFe();
        bool ok = false;
        modelo = StrToModeloDF(ok, QString::number(doc.Ide.modelo));
        cUF = doc.Ide.cUF;
        // The environment is compared before an address is looked up, so a test document does not
        // go out to the production service or the reverse. The mismatch is logged and then raised;
        // only the first document is compared.
        if (doc.Ide.tpAmb != conf.Dados.WebServices.Ambiente) {
            const QString msg =
                QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                               "(Configuracoes.WebServices.Ambiente)");
            bool tratado = false;
            nfe.FazerLog(QStringLiteral("ERRO: ") + msg, tratado);
            throw EFscNFeException(msg);
        }
    }
    const TfscTipoAmbiente tpAmb = conf.Dados.WebServices.Ambiente;
    const TLayOut layout = TNFeComponente::EhAutorizacao(versao, modelo, cUF) ? autorizacao : antigo;
    QString uf;
    // In the two SVC contingency forms the lookup key is the name of the virtual authority instead
    // of the state's abbreviation, so the document's state no longer decides the address.
    switch (conf.Dados.Geral.FormaEmissao) {
    case TfscTipoEmissao::teSVCAN:
        uf = QStringLiteral("SVC-AN");
        break;
    case TfscTipoEmissao::teSVCRS:
        uf = QStringLiteral("SVC-RS");
        break;
    default:
        uf = CodigoUFToUF(cUF);
        break;
    }
    double v = VersaoDFToDbl(versao);
    // Emptied first, so that an address or name left by an earlier call cannot pass for the result
    // of this lookup.
    url.clear();
    servico.clear();
    soapAction.clear();
    // The qualified name picks the TFscDFe version of the lookup, whatever TFscNFe declares under
    // the same name.
    nfe.TFscDFe::LerServicoDeParams(modelo == TfscModeloDF::moNFCe ? QStringLiteral("NFCe")
                                                                   : QStringLiteral("NFe"),
                                    uf, tpAmb, LayOutToServico(layout), v, url, servico, soapAction);
    // Two decimals fix the written form of the version: 3.1 becomes 3.10 and 4 becomes 4.00.
    versaoServico = QString::number(v, 'f', 2);
    return {layout, tpAmb};
}

// Before version 4 the names are fixed here and replace whatever the lookup found. From version 4
// on the looked-up names win and the ones here are only fallbacks; servico is settled first
// because the fallback action is built from it.
void servicoRetorno(TLayOut layout, TfscVersaoDF versao, const QString &raiz, QString &servico,
                    QString &soapAction)
{
    if (layout == TLayOut::LayNfeRetRecepcao) {
        servico = raiz + QStringLiteral("NfeRetRecepcao2");
        soapAction = servico;
    } else if (versao < TfscVersaoDF::ve400) {
        servico = raiz + QStringLiteral("NfeRetAutorizacao");
        soapAction = servico;
    } else {
        if (servico.isEmpty())
            servico = raiz + QStringLiteral("NFeRetAutorizacao4");
        if (soapAction.isEmpty())
            soapAction = servico + QStringLiteral("/nfeRetAutorizacaoLote");
    }
}

// Shared by the two receipt services, so that both send the same query. The options, environment
// and receipt must be in place before GerarXML, which writes the text from them.
QString consultaRecibo(const QString &versaoServico, const QString &nameSpaceUri, TfscTipoAmbiente tpAmb,
                       const QString &recibo, const TGeradorOpcoes &opcoes)
{
    TConsReciDFe cons(versaoServico, QStringLiteral("xmlns=\"") + nameSpaceUri + QLatin1Char('"'),
                      QStringLiteral("NFe"));
    cons.Gerador.Opcoes = opcoes;
    cons.tpAmb = tpAmb;
    cons.nRec = recibo;
    cons.GerarXML();
    return cons.Gerador.ArquivoFormatoXML;
}

// The element that wraps the answer differs between service versions; one list lets both receipt
// services unwrap their answers alike.
const QStringList kResultadosRetorno = {
    QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
    QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")};

} // namespace

// ---- TConsReciDFe ----------------------------------------------------------------------------

TConsReciDFe::TConsReciDFe(const QString &versao, const QString &nameSpace, const QString &tagGrupoMsg)
    : m_versao(versao), m_nameSpace(nameSpace), m_tagGrupoMsg(tagGrupoMsg)
{
}

// Leaves the XML in Gerador.ArquivoFormatoXML for the caller to fetch. Text and alerts are emptied
// first, so a repeated call starts afresh; the result is true only when the generator recorded no
// alert.
bool TConsReciDFe::GerarXML()
{
    using T = TfscTipoCampo;
    const QString nome = QStringLiteral("consReci") + m_tagGrupoMsg;
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    // The opening tag carries the namespace and version after the name, while the closing one
    // takes the name alone, which is why nome is kept apart.
    Gerador.wGrupo(nome + QLatin1Char(' ') + m_nameSpace + QStringLiteral(" versao=\"") + m_versao +
                   QLatin1Char('"'));
    Gerador.wCampo(T::tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(T::tcEsp, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                   QStringLiteral("Numero do recibo"));
    Gerador.wGrupo(QLatin1Char('/') + nome);
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TConsReciDFe::ObterNomeArquivo() const
{
    return shared::ApenasNumeros(nRec) + QStringLiteral("-ped-rec.xml");
}

// Runs consulta, which returns true while the batch is still being processed, until it returns
// false or the attempts run out. The first query is not counted: with Tentativas at 3 and a batch
// that stays pending, consulta runs four times. With Tentativas at 0 it runs once. An exception
// from consulta ends the waiting at once.
void ConsultaComTentativas(const TConfiguracoes::WebServices_ &ws,
                           const std::function<void(unsigned)> &dormir, const std::function<bool()> &consulta)
{
    dormir(ws.AguardarConsultaRet);
    // The pause between queries has a floor of 1000 ms: 200 becomes 1000, while 5000 stays as it
    // is.
    const unsigned intervalo = ws.IntervaloTentativas <= 1000 ? 1000u : ws.IntervaloTentativas;
    bool emProcessamento = consulta();
    for (int repeticoes = 0; emProcessamento && repeticoes < ws.Tentativas; ++repeticoes) {
        dormir(intervalo);
        emProcessamento = consulta();
    }
}

// ---- protocols -------------------------------------------------------------------------------

void GravarDocumentoAtualizado(TFscNFe &owner, NotaFiscal &nota)
{
    // Holds the path already rewritten, so the same file is not written twice. A document loaded
    // from one path whose computed name is another ends up in both files; one with no file on disk
    // is written under the computed name only.
    QString regravado;
    if (!nota.NomeArq().isEmpty() && QFileInfo(nota.NomeArq()).isFile()) {
        owner.Gravar(nota.NomeArq(), nota.XMLOriginal());
        regravado = nota.NomeArq();
    }
    if (nota.CalcularNomeArquivoCompleto() != regravado)
        nota.GravarXML();
}

void AplicarProtocolo(TFscNFe &owner, NotaFiscal &nota, const TProtDFeCollectionItem &prot,
                      const QString &versaoServico)
{
    TNFe &nfe = nota.NFe();
    // Checked before a field of the document changes, so a refused protocol leaves the document as
    // it was. The comparison is skipped when the option is off or the answer carries no digest.
    if (owner.Config().Geral.ValidarDigest && !prot.digVal.isEmpty() &&
        prot.digVal != nfe.Signature.DigestValue) {
        const QString msg =
            QStringLiteral("DigestValue do documento ") + nota.NumID() + QStringLiteral(" não confere.");
        bool tratado = false;
        owner.FazerLog(QStringLiteral("ERRO: ") + msg, tratado);
        throw EFscNFeException(msg);
    }
    TProcNFe &p = nfe.procNFe;
    // Copied for rejections too, so that the document itself can tell its status and reason
    // afterwards.
    p.tpAmb = prot.tpAmb;
    p.verAplic = prot.verAplic;
    p.chNFe = prot.chDFe;
    p.dhRecbto = prot.dhRecbto;
    p.dhRecbtoFuso = prot.dhRecbtoFuso;
    p.nProt = prot.nProt;
    p.digVal = prot.digVal;
    p.cStat = prot.cStat;
    p.xMotivo = prot.xMotivo;
    p.cMsg = prot.cMSg;
    p.xMsg = prot.xMsg;
    p.Id = prot.Id;
    // A status that does not count as processed ends here: the reason is recorded, but no protocol
    // is joined and no file is written.
    if (!TNFeComponente::CstatProcessado(prot.cStat))
        return;
    p.Versao = versaoServico;
    // The signed bytes as they were sent, with the protocol as the authority wrote it.
    QStringList alertas;
    if (!nota.JuntaProtocolo(p, prot.XMLprotDFe, alertas))
        throw EFscNFeException(QStringLiteral("Falha ao gerar o nfeProc do documento ") + nota.NumID() +
                               QStringLiteral(":\r\n") + alertas.join(QStringLiteral("\r\n")));
    // Saving comes after the join, so a document whose nfeProc could not be built is not written.
    // With SalvarApenasNFeProcessadas set, Processada() must hold as well.
    const TArquivosConfNFe &arq = owner.Configuracoes.Arquivos;
    if (arq.Salvar && (!arq.SalvarApenasNFeProcessadas || nota.Processada()))
        GravarDocumentoAtualizado(owner, nota);
}

// ---- TNFeRecepcao ----------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(TFscNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas)
{
    // The base constructor has already run, so Clear can read m_conf. It also creates the two
    // answer objects that MontarMsgLog dereferences without a test.
    TNFeRecepcao::Clear();
}

void TNFeRecepcao::Clear()
{
    // The base goes first, so that the values set below have the last word over whatever it
    // resets.
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeRecepcao;
    Layout = TLayOut::LayNfeRecepcao;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = {};
    TMed = 0;
    Protocolo.clear();
    m_recibo.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    m_retorno = std::make_unique<TretEnvNFe>();
    m_retornoSincrono = std::make_unique<TRetConsSitNFe>(VersaoServico);
}

void TNFeRecepcao::PrepararServico()
{
    const int quantidade = m_notas.Count();
    // For NFC-e this overrides the caller's choice of Sincrono and allows one document per batch.
    // For the other model 50 documents pass and 51 are refused. An empty batch passes both checks.
    if (m_conf.Dados.Geral.ModeloDF == TfscModeloDF::moNFCe) {
        Sincrono = true;
        if (quantidade > 1)
            GerarErro(QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. "
                                     "Quantidade atual: ") +
                      QString::number(quantidade));
    } else if (quantidade > kMaxNFe) {
        GerarErro(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                                 "Quantidade atual: ") +
                  QString::number(quantidade));
    }
    // Set first, because the choice of address, service name, header and indSinc all read
    // m_versaoDF.
    m_versaoDF = versaoEmVigor(m_notas, m_conf);
    TNFeWebService::PrepararServico();
    // Assigned after the base call, so that the base cannot replace it. From version 4 on the
    // header name is empty.
    HeaderElement = m_versaoDF < TfscVersaoDF::ve400 ? m_headerAnterior : QString();
}

void TNFeRecepcao::DefinirURL()
{
    // The authorisation layout is given first and the older one second; Layout keeps the one
    // chosen, and both DefinirServicoEAction and DefinirDadosMsg branch on it.
    const Resolucao r = resolveServicoLote(m_nfe, m_notas, m_versaoDF, TLayOut::LayNfeAutorizacao,
                                           TLayOut::LayNfeRecepcao, URL, Servico, SoapAction, VersaoServico);
    Layout = r.layout;
    TpAmb = r.tpAmb;
}

void TNFeRecepcao::DefinirServicoEAction()
{
    // The older services get fixed names. From version 4 on, a name found by the lookup is kept
    // and only an empty one is filled in.
    if (Layout == TLayOut::LayNfeRecepcao) {
        Servico = RaizWsdl() + QStringLiteral("NfeRecepcao2");
        SoapAction = Servico;
    } else if (m_versaoDF < TfscVersaoDF::ve400) {
        Servico = RaizWsdl() + QStringLiteral("NfeAutorizacao");
        SoapAction = Servico;
    } else {
        if (Servico.isEmpty())
            Servico = RaizWsdl() + QStringLiteral("NFeAutorizacao4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeAutorizacaoLote");
    }
    // The suffix goes onto the finished SoapAction, so this must follow the branches above:
    // NfeAutorizacao becomes NfeAutorizacaoLoteZip, and in version 4 nfeAutorizacaoLote becomes
    // nfeAutorizacaoLoteZIP. The body element changes with it, as the content is then Base64 text
    // and not XML.
    if (Zipado) {
        SoapAction += m_versaoDF < TfscVersaoDF::ve400 ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
        BodyElement = QStringLiteral("nfeDadosMsgZip");
    } else {
        BodyElement = QStringLiteral("nfeDadosMsg");
    }
}

void TNFeRecepcao::DefinirDadosMsg()
{
    QString indicador;
    // The indicator is left out only when the older layout is used for a model other than NFC-e at
    // version 3.00 or below.
    if (Layout == TLayOut::LayNfeAutorizacao || m_conf.Dados.Geral.ModeloDF == TfscModeloDF::moNFCe ||
        m_versaoDF > TfscVersaoDF::ve300)
        indicador = QStringLiteral("<indSinc>") + (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) +
                    QStringLiteral("</indSinc>");
    DadosMsg = m_notas.TextoDoLote(m_nfe.GetNameSpaceURI(), VersaoServico, m_lote, indicador);
    // The declaration is put in before compression, since the zipped content is a document of its
    // own. Base64 turns the gzip bytes into text that can sit inside the envelope.
    if (Zipado)
        DadosMsg = QString::fromLatin1(CompactaGZip((kDeclaracaoUTF8 + DadosMsg).toUtf8()).toBase64());
    if (DadosMsg.size() > kMaxDadosMsg)
        GerarErro(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                  QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // A receipt from an earlier sending must not be taken for the receipt of this batch.
    m_recibo.clear();
}

// Decides which reader takes the answer; the log text and the file prefix follow the same choice
// and must stay in step with it. Asking for synchronous mode is not enough for an NF-e below 3.10,
// whose answer is still read as asynchronous.
bool TNFeRecepcao::LeituraAssincrona() const
{
    return !Sincrono ||
           (m_conf.Dados.Geral.ModeloDF == TfscModeloDF::moNFe && m_versaoDF < TfscVersaoDF::ve310);
}

// Returns true when the batch was accepted, which may mean a finished protocol or only a receipt
// to query later. In the synchronous case the protocol is set aside for Executar and not joined
// here.
bool TNFeRecepcao::TratarResposta()
{
    RetWS =
        ExtrairResultado({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
                          QStringLiteral("nfeAutorizacaoLoteZipResult"), QStringLiteral("nfeResultMsg"),
                          QStringLiteral("nfeResultMsgZip"), QStringLiteral("nfeRecepcaoLote2Result")});
    VerificarRetornoVazio();
    if (LeituraAssincrona()) {
        TretEnvNFe &ret = *m_retorno;
        ret.Arquivo = RemoveDeclaracao(RetWS);
        ret.LerXml();
        versao = ret.versao;
        TpAmb = ret.tpAmb;
        verAplic = ret.verAplic;
        cStat = ret.cStat;
        xMotivo = ret.xMotivo;
        cUF = ret.cUF;
        dhRecbto = ret.infRec.dhRecbto;
        TMed = ret.infRec.tMed;
        Msg = xMotivo;
        m_recibo = ret.infRec.nRec;
        // 103 means the batch was received, not authorised; the protocols come later, through the
        // receipt kept in m_recibo.
        return cStat == 103;
    }
    // The synchronous answer (retEnviNFe with one protNFe) is read by the situation reader.
    m_retornoSincrono = std::make_unique<TRetConsSitNFe>(VersaoServico);
    TRetConsSitNFe &ret = *m_retornoSincrono;
    ret.XmlRetorno = RemoveDeclaracao(RetWS);
    ret.LerXml();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    m_recibo = ret.nRec;
    if (m_recibo.isEmpty()) {
        // A batch taken for later processing carries its receipt in infRec.
        m_retorno->Arquivo = ret.XmlRetorno;
        if (m_retorno->LerXml())
            m_recibo = m_retorno->infRec.nRec;
    }
    // The document's own status takes the place of the batch's when there is one: batch 104 with
    // protocol 100 gives cStat 100. A batch refused as a whole has no protocol status and keeps
    // its own.
    cStat = ret.protNFe.cStat > 0 ? ret.protNFe.cStat : ret.cStat;
    xMotivo = ret.protNFe.xMotivo.isEmpty() ? ret.xMotivo : ret.protNFe.xMotivo;
    Msg = xMotivo;
    // An answer with a receipt is filed as pro-rec and one without as pro-lot; PrefixoArquivo
    // makes the same distinction for the front part of the name.
    ArqResp = Recibo().isEmpty() ? QStringLiteral("pro-lot") : QStringLiteral("pro-rec");
    // The authority may take a synchronous batch for later processing: its receipt is then queried.
    if (ret.cStat == 103 && !Recibo().isEmpty())
        return true;
    // Tests ret.cStat and not cStat, which may by now hold the document's status. A processed
    // batch (104) is not enough: the document's protocol must have a processed status too, so a
    // rejected document gives false.
    if (ret.cStat != 104 || !TNFeComponente::CstatProcessado(ret.protNFe.cStat))
        return false;
    Protocolo = ret.protNFe.nProt;
    // Reduced to digits to be comparable with NumID. If no document has this key, m_notaPendente
    // stays at -1 and the method still returns true.
    const QString chave = shared::ApenasNumeros(ret.protNFe.chDFe);
    for (int i = 0; i < m_notas.Count(); ++i) {
        if (m_notas.Items(i).NumID() != chave)
            continue;
        // AplicarProtocolo takes another protocol type than the one this reader fills, so the
        // fields are carried over. Environment and application version come from the batch answer,
        // the rest from the protocol; XMLprotDFe keeps its text for the join.
        TProtDFeCollectionItem prot;
        prot.Id = ret.protNFe.Id;
        prot.tpAmb = ret.tpAmb;
        prot.verAplic = ret.verAplic;
        prot.chDFe = ret.protNFe.chDFe;
        prot.dhRecbto = ret.protNFe.dhRecbto;
        prot.nProt = ret.protNFe.nProt;
        prot.digVal = ret.protNFe.digVal;
        prot.cStat = ret.protNFe.cStat;
        prot.xMotivo = ret.protNFe.xMotivo;
        prot.cMSg = ret.protNFe.cMsg;
        prot.xMsg = ret.protNFe.xMsg;
        prot.XMLprotDFe = ret.XMLprotNFe;
        m_protocoloPendente = prot;
        m_notaPendente = i;
        break;
    }
    return true;
}

bool TNFeRecepcao::Executar()
{
    // The protocol of a synchronous answer is joined after the call, so that its refusal (a digest
    // that does not match) reaches the caller as it is.
    m_notaPendente = -1;
    const bool resultado = TNFeWebService::Executar();
    // The index is still -1 after a receipt, a rejection or a key that matched no document, and
    // then there is nothing to join. The index set earlier must still point at the same document,
    // so the list may not change during the call.
    if (resultado && m_notaPendente >= 0)
        AplicarProtocolo(m_nfe, m_notas.Items(m_notaPendente), m_protocoloPendente, VersaoServico);
    return resultado;
}

QString TNFeRecepcao::MontarMsgLog()
{
    // Must pick the same object that TratarResposta filled; the other one would show defaults or
    // values of an earlier answer.
    if (LeituraAssincrona())
        return QStringLiteral(
                   "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 "
                   "\r\nStatus Descrição: %5 \r\nUF: %6 \r\nRecibo: %7 \r\nRecebimento: %8 \r\n"
                   "Tempo Médio: %9 \r\n")
            .arg(m_retorno->versao, TipoAmbienteToStr(m_retorno->tpAmb), m_retorno->verAplic,
                 QString::number(m_retorno->cStat), m_retorno->xMotivo, CodigoUFToUF(m_retorno->cUF),
                 m_retorno->infRec.nRec, formataDataHora(m_retorno->infRec.dhRecbto),
                 QString::number(m_retorno->infRec.tMed));
    const TRetConsSitNFe &r = *m_retornoSincrono;
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               "Status Descrição: %5 \r\nUF: %6 \r\ndhRecbto: %7 \r\nchNFe: %8 \r\n")
        .arg(r.versao, TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.protNFe.cStat),
             r.protNFe.xMotivo, CodigoUFToUF(r.cUF), formataDataHora(r.dhRecbto), r.chNfe);
}

QString TNFeRecepcao::PrefixoArquivo() const
{
    // The receipt names the files only when the answer was read as synchronous and brought one;
    // otherwise the batch number does.
    if (!LeituraAssincrona() && !Recibo().isEmpty())
        return Recibo();
    return Lote();
}

// ---- TNFeRetRecepcao -------------------------------------------------------------------------

TNFeRetRecepcao::TNFeRetRecepcao(TFscNFe &owner, TNotasFiscais &notas)
    : TNFeWebService(owner), Dormir([](unsigned ms) { platform::sleepFor(std::chrono::milliseconds(ms)); }),
      m_notas(notas)
{
    TNFeRetRecepcao::Clear();
}

void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeRetRecepcao;
    Layout = TLayOut::LayNfeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cMsg = 0;
    xMsg.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    // Null only on the call from the constructor, before the first answer object exists.
    if (m_retorno) {
        // The documents of the previous answer lose the protocol it gave them.
        for (const TProtDFeCollectionItem &prot : m_retorno->ProtDFe) {
            // The key in the answer is reduced to digits to match NumID. The inner scan does not
            // stop at a match, so each document with that key is cleared.
            const QString chave = shared::ApenasNumeros(prot.chDFe);
            for (int i = 0; i < m_notas.Count(); ++i) {
                TNFe &nfe = m_notas.Items(i).NFe();
                if (m_notas.Items(i).NumID() != chave)
                    continue;
                TProcNFe &p = nfe.procNFe;
                p.verAplic.clear();
                p.chNFe.clear();
                p.dhRecbto = {};
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
                p.cMsg = 0;
                p.xMsg.clear();
            }
        }
    }
    // Replaced last, because the loop above still needs the keys of the old answer.
    m_retorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeRetRecepcao::PrepararServico()
{
    m_versaoDF = versaoEmVigor(m_notas, m_conf);
    TNFeWebService::PrepararServico();
    HeaderElement = m_versaoDF < TfscVersaoDF::ve400 ? m_headerAnterior : QString();
    m_nfe.SetStatus(TStatusFscNFe::stNFeRetRecepcao);
}

void TNFeRetRecepcao::DefinirURL()
{
    const Resolucao r =
        resolveServicoLote(m_nfe, m_notas, m_versaoDF, TLayOut::LayNfeRetAutorizacao,
                           TLayOut::LayNfeRetRecepcao, URL, Servico, SoapAction, VersaoServico);
    Layout = r.layout;
    TpAmb = r.tpAmb;
}

void TNFeRetRecepcao::DefinirServicoEAction()
{
    servicoRetorno(Layout, m_versaoDF, RaizWsdl(), Servico, SoapAction);
}

void TNFeRetRecepcao::DefinirDadosMsg()
{
    TGeradorOpcoes opcoes;
    AplicarOpcoesGerador(opcoes);
    // The environment and version used here were settled by DefinirURL, so that has to come first.
    DadosMsg = consultaRecibo(VersaoServico, m_nfe.GetNameSpaceURI(), TpAmb, m_recibo, opcoes);
}

bool TNFeRetRecepcao::TratarResposta()
{
    RetWS = ExtrairResultado(kResultadosRetorno);
    VerificarRetornoVazio();
    LeRetornoRecibo(*this, *m_retorno, RetWS);
    Msg = xMotivo;
    // True means the batch is still being processed, not success: 105 makes ConsultaComTentativas
    // ask again and another status ends the loop. Executar judges the outcome by cStat afterwards.
    return cStat == 105;
}

void TNFeRetRecepcao::EncerrarServico()
{
    // The status stays with the waiting loop until it ends.
    HeaderElement = m_headerAnterior;
}

bool TNFeRetRecepcao::Executar()
{
    m_nfe.SetStatus(TStatusFscNFe::stNFeRetRecepcao);
    struct Ocioso
    {
        TFscNFe &nfe;
        // Runs on each way out, including an exception from a query or a join, so the component
        // does not stay marked as busy.
        ~Ocioso() { nfe.SetStatus(TStatusFscNFe::stIdle); }
    } ocioso{m_nfe};
    // The qualified call reaches the base's Executar; an unqualified one would come back here and
    // recurse without end. When the attempts run out cStat is still 105, so the method returns
    // false with the last reason in Msg.
    ConsultaComTentativas(m_conf.WebServices, Dormir, [this] { return TNFeWebService::Executar(); });
    if (cStat == 104)
        return AplicarProtocolos();
    Msg = xMotivo;
    return false;
}

bool TNFeRetRecepcao::AplicarProtocolos()
{
    const std::vector<TProtDFeCollectionItem> &prots = m_retorno->ProtDFe;
    if (!prots.empty()) {
        // The first protocol speaks for the batch, so a batch of one document reports that
        // document's reason and not the general one.
        xMotivo = prots.front().xMotivo;
        Msg = xMotivo;
    }
    for (const TProtDFeCollectionItem &prot : prots) {
        const QString chave = shared::ApenasNumeros(prot.chDFe);
        for (int i = 0; i < m_notas.Count(); ++i) {
            if (m_notas.Items(i).NumID() == chave) {
                // A digest mismatch or a failed join raises an exception here, and the protocols
                // after it are then not applied.
                AplicarProtocolo(m_nfe, m_notas.Items(i), prot, VersaoServico);
                break;
            }
        }
    }
    // Goes through the whole list and not just the documents in the answer, so one that the answer
    // passed over is reported too, with the status it holds.
    bool algumaConfirmada = false;
    QString naoConfirmadas;
    for (int i = 0; i < m_notas.Count(); ++i) {
        NotaFiscal &nota = m_notas.Items(i);
        if (nota.Confirmada()) {
            algumaConfirmada = true;
            continue;
        }
        // A document with number 15 and status 204 adds a line that starts with 15->204- and ends
        // with its message.
        naoConfirmadas += QString::number(nota.NFe().Ide.nNF) + QStringLiteral("->") +
                          QString::number(nota.cStat()) + QLatin1Char('-') + nota.Msg() +
                          QStringLiteral("\r\n");
    }
    if (!naoConfirmadas.isEmpty())
        Msg = QStringLiteral("Nota(s) não confirmadas:\r\n") + naoConfirmadas;
    // Replaces the batch status with the document's, for example 104 with 100. It must therefore
    // come after the test for 104 in Executar.
    if (!prots.empty()) {
        ChaveNFe = prots.front().chDFe;
        Protocolo = prots.front().nProt;
        cStat = prots.front().cStat;
    }
    // One confirmed document is enough for true; Msg still lists those that were not confirmed, so
    // a caller with several documents has to look at each.
    return algumaConfirmada;
}

QString TNFeRetRecepcao::MontarMsgLog()
{
    // Prints the receipt number read from the answer, whereas TNFeRecibo prints the one it asked
    // about.
    return MontarMsgLogRecibo(*m_retorno, m_retorno->nRec, true);
}

// ---- TNFeRecibo ------------------------------------------------------------------------------

TNFeRecibo::TNFeRecibo(TFscNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas)
{
    TNFeRecibo::Clear();
}

void TNFeRecibo::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeRecibo;
    Layout = TLayOut::LayNfeRetRecepcao;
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
    // Unlike in TNFeRetRecepcao, the documents keep their protocols, because this service's answer
    // is not joined to them.
    m_retorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeRecibo::PrepararServico()
{
    // The documents serve here only to choose version, model and state; with an empty list the
    // configuration decides, so a receipt can be queried without its documents loaded.
    m_versaoDF = versaoEmVigor(m_notas, m_conf);
    TNFeWebService::PrepararServico();
    HeaderElement = m_versaoDF < TfscVersaoDF::ve400 ? m_headerAnterior : QString();
}

void TNFeRecibo::DefinirURL()
{
    const Resolucao r =
        resolveServicoLote(m_nfe, m_notas, m_versaoDF, TLayOut::LayNfeRetAutorizacao,
                           TLayOut::LayNfeRetRecepcao, URL, Servico, SoapAction, VersaoServico);
    Layout = r.layout;
    TpAmb = r.tpAmb;
}

void TNFeRecibo::DefinirServicoEAction()
{
    servicoRetorno(Layout, m_versaoDF, RaizWsdl(), Servico, SoapAction);
}

void TNFeRecibo::DefinirDadosMsg()
{
    TGeradorOpcoes opcoes;
    AplicarOpcoesGerador(opcoes);
    // Recibo must be filled before the call, as nothing here takes it from an earlier sending.
    DadosMsg = consultaRecibo(VersaoServico, m_nfe.GetNameSpaceURI(), TpAmb, Recibo, opcoes);
}

bool TNFeRecibo::TratarResposta()
{
    RetWS = ExtrairResultado(kResultadosRetorno);
    VerificarRetornoVazio();
    LeRetornoRecibo(*this, *m_retorno, RetWS);
    Msg = xMotivo;
    // The sense is the reverse of TNFeRetRecepcao: true means the batch has been processed (104),
    // and one still pending (105) gives false. It does not say that the documents were authorised,
    // which their protocols in the answer tell.
    return cStat == 104;
}

QString TNFeRecibo::MontarMsgLog()
{
    return MontarMsgLogRecibo(*m_retorno, Recibo, false);
}

QString MontarMsgLogRecibo(const TRetConsReciDFe &r, const QString &recibo, bool comMensagem)
{
    QString texto =
        QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nRecibo: %4 \r\n"
                       "Status Código: %5 \r\nStatus Descrição: %6 \r\nUF: %7 \r\n")
            .arg(r.versao, TipoAmbienteToStr(r.tpAmb), r.verAplic, recibo, QString::number(r.cStat),
                 r.xMotivo, CodigoUFToUF(r.cUF));
    // The values go in through a single arg call, which replaces the markers in one pass, so a
    // text such as %1 inside xMsg is not taken for a marker.
    if (comMensagem)
        texto += QStringLiteral("cMsg: %1 \r\nxMsg: %2 \r\n").arg(QString::number(r.cMsg), r.xMsg);
    return texto;
}

void TNFeRecepcao::DefinirParamsIntegrador()
{
    // The sending also hands over the batch for its parameters; the two receipt queries below pass
    // a name alone.
    ParamsIntegrador(QStringLiteral("NfeAutorizacaoLote12"));
    ParamsIntegradorDoDocumento(m_notas);
}

void TNFeRetRecepcao::DefinirParamsIntegrador()
{
    ParamsIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

void TNFeRecibo::DefinirParamsIntegrador()
{
    // The same name as in TNFeRetRecepcao, since both services send the same receipt query.
    ParamsIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

} // namespace tavil::fiscal
