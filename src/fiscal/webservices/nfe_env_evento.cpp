/*
 * Sends a batch of events about fiscal documents and stores what the authority answers for each
 * one. The first event decides where the whole batch goes: DefinirURL takes environment, model and
 * state from it and sets the Layout and TpAmb that DefinirDadosMsg then uses. DefinirDadosMsg
 * works on a copy of the component's events, signs each separately and validates the result before
 * the new ids go back to the component. TratarResposta pairs the answer's results with those
 * events and joins signed event and result into one procEventoNFe. Positions tie the steps
 * together: entry i of m_assinados belongs to event i of m_evento.
 */
#include "fiscal/webservices/nfe_env_evento.h"

#include <algorithm>

#include <QDir>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

using E = TfscTpEvento;
using S = TSchemaNFe;

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Returns what lies between the first '>' and the last "</": "<a>x</a>" gives "x". An element with
// no closing tag, such as "<a/>", gives an empty string.
QString conteudo(const QString &elementoCompleto)
{
    const qsizetype abre = elementoCompleto.indexOf(QLatin1Char('>'));
    const qsizetype fecha = elementoCompleto.lastIndexOf(QStringLiteral("</"));
    return abre < 0 || fecha <= abre ? QString() : elementoCompleto.mid(abre + 1, fecha - abre - 1);
}

// These types stay with the state found in the access key. For the others DefinirURL replaces the
// state with "AN" or "SVRS", except in its NFC-e EPEC case, so a new event type goes to "AN"
// unless it is added here.
bool roteadoAoEstado(E tipo)
{
    return tipo == E::teCCe || tipo == E::teCancelamento || tipo == E::teCancSubst ||
           tipo == E::tePedProrrog1 || tipo == E::tePedProrrog2 || tipo == E::teCanPedProrrog1 ||
           tipo == E::teCanPedProrrog2;
}

} // namespace

// A type that falls to the default yields schErro, which makes DefinirDadosMsg refuse the whole
// batch. A new event type therefore needs its case here before it can be sent.
TSchemaNFe SchemaDoEvento(TfscTpEvento tipo)
{
    switch (tipo) {
    case E::teCCe:
        return S::schEnvCCe;
    case E::teCancelamento:
        return S::schcancNFe;
    case E::teManifDestConfirmacao:
        return S::schManifDestConfirmacao;
    case E::teManifDestCiencia:
        return S::schManifDestCiencia;
    case E::teManifDestDesconhecimento:
        return S::schManifDestDesconhecimento;
    case E::teManifDestOperNaoRealizada:
        return S::schManifDestOperNaoRealizada;
    case E::teEPECNFe:
        return S::schEnvEPEC;
    case E::tePedProrrog1:
        return S::schPedProrrog1;
    case E::tePedProrrog2:
        return S::schPedProrrog2;
    case E::teCanPedProrrog1:
        return S::schCanPedProrrog1;
    case E::teCanPedProrrog2:
        return S::schCanPedProrrog2;
    case E::teCancSubst:
        return S::schCancSubst;
    case E::teComprEntregaNFe:
        return S::schCompEntrega;
    case E::teCancComprEntregaNFe:
        return S::schCancCompEntrega;
    case E::teAtorInteressadoNFe:
        return S::schAtorInteressadoNFe;
    case E::teInsucessoEntregaNFe:
        return S::schInsucessoEntregaNFe;
    case E::teCancInsucessoEntregaNFe:
        return S::schCancInsucessoEntregaNFe;
    case E::teConcFinanceira:
        return S::schConcFinanceira;
    case E::teCancConcFinanceira:
        return S::schCancConcFinanceira;
    default:
        return S::schErro;
    }
}

TNFeEnvEvento::TNFeEnvEvento(TFscNFe &owner, TEventoNFe &evento) : TNFeWebService(owner), m_evento(evento)
{
    // The qualified call runs this class's own Clear, which creates m_retorno; EventoRetorno and
    // MontarMsgLog dereference that pointer without testing it.
    TNFeEnvEvento::Clear();
}

// Resets the state of one sending. The events in m_evento and the idLote chosen by the caller are
// not touched here, so both survive a Clear.
void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    Status = TStatusFscNFe::stNFeEvento;
    Layout = TLayOut::LayNFeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    cStat = 0;
    xMotivo.clear();
    m_cnpj.clear();
    m_ie.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    m_retorno = std::make_unique<TRetEventoNFe>();
    m_assinados.clear();
}

// Chooses the service from the first event only, so events that need different authorities cannot
// share a batch. With no event at all, the configured model and state are used.
void TNFeEnvEvento::DefinirURL()
{
    Layout = TLayOut::LayNFeEvento;
    QString modelo = ModeloDFToPrefixo(m_conf.Dados.Geral.ModeloDF);
    QString uf = m_conf.WebServices.UF;
    if (!m_evento.Evento.empty()) {
        const TInfEvento &ev = m_evento.Evento.front().InfEvento;
        m_cnpj = ev.CNPJ;
        m_ie = ev.detEvento.IE;
        TpAmb = ev.tpAmb;
        modelo = ModeloDFToPrefixo(ModeloDFDaChave(ev.chNFe));
        // The state comes from the code inside the access key, not from the configuration, so an
        // event on a document of another state goes to that document's state.
        uf = UFDoServico(CodigoUFToUF(ExtraiCodigoUFChave(shared::ApenasNumeros(ev.chNFe))));
        if (ev.tpEvento == E::teEPECNFe && m_conf.UFCodigo() == 35 &&
            m_conf.Dados.Geral.ModeloDF == TfscModeloDF::moNFCe) {
            // This case keeps the state's own address and changes only the layout. An EPEC that
            // misses any of the three conditions falls into the next branch and goes to "AN".
            Layout = TLayOut::LayNFCeEPEC;
        } else if (!roteadoAoEstado(ev.tpEvento)) {
            Layout = TLayOut::LayNFeEventoAN;
            uf = QStringLiteral("AN");
            // The two failed-delivery types are an exception inside the "AN" branch: they go to
            // "SVRS" with the common event layout, so both values set just above are replaced.
            if (ev.tpEvento == E::teInsucessoEntregaNFe || ev.tpEvento == E::teCancInsucessoEntregaNFe) {
                Layout = TLayOut::LayNFeEvento;
                uf = QStringLiteral("SVRS");
            }
        }
    }
    LerServico(modelo, uf, TpAmb);
}

// Before 4.00 both names are overwritten on every call. From 4.00 on, values already present are
// kept, and an empty SoapAction is derived from whatever Servico holds at that point, which is why
// Servico must be settled first.
void TNFeEnvEvento::DefinirServicoEAction()
{
    if (m_conf.Dados.Geral.VersaoDF < TfscVersaoDF::ve400) {
        Servico = RaizWsdl() + QStringLiteral("RecepcaoEvento");
        SoapAction = Servico;
        return;
    }
    if (Servico.isEmpty())
        Servico = RaizWsdl() + QStringLiteral("NFeRecepcaoEvento4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/nfeRecepcaoEvento");
}

void TNFeEnvEvento::DefinirParamsIntegrador()
{
    ParamsIntegrador(QStringLiteral("RecepcaoEvento"));
    // A cancellation also carries the document's own figures when the document is loaded.
    if (!m_evento.Evento.empty() && m_evento.Evento.front().InfEvento.tpEvento == E::teCancelamento)
        ParamsIntegradorDoDocumento(m_nfe.NotasFiscais);
}

// Builds, signs and validates the message in that order. Each failed check raises
// EFscNFeException, so the ids reach the component's events only when the batch and all its
// details have passed.
void TNFeEnvEvento::DefinirDadosMsg()
{
    // The batch is a copy, so clearing ids and changing the environment below does not alter the
    // caller's events.
    TEventoNFe lote;
    lote.idLote = idLote;
    std::vector<TSchemaNFe> schemas;
    for (const TInfEventoCollectionItem &origem : m_evento.Evento) {
        TInfEventoCollectionItem &item = lote.New();
        item.InfEvento = origem.InfEvento;
        item.InfEvento.id.clear();
        // Each event takes the environment DefinirURL read from the first one, so a batch never
        // mixes environments even if the caller's events do.
        item.InfEvento.tpAmb = TpAmb;
        item.InfEvento.setcOrgao(origem.InfEvento.cOrgao());
        schemas.push_back(SchemaDoEvento(origem.InfEvento.tpEvento));
    }
    lote.Versao = VersaoServico;
    lote.GerarXml();
    const QString xml = lote.XmlEnvio;
    // The trailing space makes the search stop at an event's opening tag with attributes.
    // Everything before it, including the opening of the batch element, becomes the header and is
    // sent unsigned.
    const qsizetype primeiro = xml.indexOf(QStringLiteral("<evento "));
    const QString cabecalho =
        primeiro < 0 ? xml.left(xml.lastIndexOf(QStringLiteral("</envEvento>"))) : xml.left(primeiro);
    QString eventos = primeiro < 0 ? QString() : xml.mid(primeiro);
    // Each event is cut out and signed by itself; declarations the signing may add are dropped so the
    // message carries none.
    m_assinados.clear();
    std::vector<QString> pedacos;
    QString assinado;
    const QString fimEvento = QStringLiteral("</evento>");
    // Each turn removes the event just handled from the front, so the next search finds the
    // following one. With two events, the loop runs twice and leaves only the batch's closing tag,
    // which is dropped here and written again when DadosMsg is put together.
    for (qsizetype fim = eventos.indexOf(fimEvento); fim >= 0; fim = eventos.indexOf(fimEvento)) {
        const QString evento = eventos.left(fim + fimEvento.size());
        eventos.remove(0, evento.size());
        pedacos.push_back(evento);
        const QString texto =
            SemDeclaracoes(AssinarDadosMsg(evento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                                           QStringLiteral("Falha ao assinar o Envio de Evento ")));
        // The signed text is kept because GerarProcEvento later cuts infEvento and Signature out
        // of it. Generating the event again could change bytes the signature covers.
        m_assinados.push_back(texto);
        assinado += texto;
    }
    DadosMsg = cabecalho + assinado + QStringLiteral("</envEvento>");

    const double versao = VersaoServico.toDouble();
    // One event without a schema is enough to refuse the batch, and an empty batch is refused in
    // the same way.
    const auto semSchema = std::find(schemas.begin(), schemas.end(), S::schErro) != schemas.end();
    if (schemas.empty() || semSchema)
        throw EFscNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") +
                               QStringLiteral("Schema do Evento não foi definido"));
    Msg.clear();
    QString mensagem;
    const QString arquivoLote = m_nfe.GerarNomeArqSchema(Layout, versao);
    if (!m_nfe.SSL->Validar(DadosMsg, arquivoLote, mensagem))
        throw EFscNFeException(
            QStringLiteral("Falha na validação da Mensagem do Evento: ") +
            (mensagem.isEmpty() ? QStringLiteral("Schema do Evento não foi definido") : mensagem));
    // Each detail against the schema of its own event type.
    for (size_t i = 0; i < pedacos.size() && i < schemas.size(); ++i) {
        // The detail is wrapped in a new detEvento that declares the namespace itself, so it can
        // be validated as a document of its own. The unsigned pieces serve here, since the
        // signature lies outside the detail.
        const QString det = QStringLiteral("<detEvento versao=\"") + VersaoServico +
                            QStringLiteral("\" xmlns=\"") + kNameSpaceNFe + QStringLiteral("\">") +
                            conteudo(ElementoDoTexto(pedacos[i], QStringLiteral("detEvento"))) +
                            QStringLiteral("</detEvento>");
        mensagem.clear();
        if (!m_nfe.SSL->Validar(det, m_nfe.GerarNomeArqSchemaEvento(schemas[i], versao), mensagem))
            throw EFscNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + mensagem);
    }
    // TratarResposta names the saved file after this id, so it must be copied back before the
    // answer is handled.
    for (size_t i = 0; i < m_evento.Evento.size() && i < lote.Evento.size(); ++i)
        m_evento.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

// Returns on the first full match and otherwise falls back to the first result with the same key.
// If the answer lists sequence 2 and then sequence 1 of one key, an event with sequence 1
// remembers position 0, goes on and returns 1.
int TNFeEnvEvento::ResultadoDoEvento(const TInfEvento &evento) const
{
    // Two events of one document (a correction letter with sequences 1 and 2) each take their own
    // result: key, type and sequence; the key alone only when nothing else matches.
    const QString chave = shared::ApenasNumeros(evento.chNFe);
    int daChave = -1;
    for (size_t j = 0; j < m_retorno->retEvento.size(); ++j) {
        const TRetInfEvento &r = m_retorno->retEvento[j];
        if (r.chNFe != chave)
            continue;
        if (r.tpEvento == evento.tpEvento && r.nSeqEvento == evento.nSeqEvento)
            return int(j);
        if (daChave < 0)
            daChave = int(j);
    }
    return daChave;
}

// The caller must make sure that i is within m_assinados. The result text is placed as it stands
// inside retEvento, so it has to be the bare infEvento element without an XML declaration.
QString TNFeEnvEvento::GerarProcEvento(size_t i, const QString &infEventoRetorno) const
{
    const QString v = VersaoServico;
    const QString &enviado = m_assinados[i];
    return QStringLiteral("<procEventoNFe versao=\"") + v + QStringLiteral("\" xmlns=\"") + kNameSpaceNFe +
           QStringLiteral("\"><evento versao=\"") + v + QStringLiteral("\">") +
           ElementoDoTexto(enviado, QStringLiteral("infEvento")) +
           ElementoDoTexto(enviado, QStringLiteral("Signature")) +
           QStringLiteral("</evento><retEvento versao=\"") + v + QStringLiteral("\">") + infEventoRetorno +
           QStringLiteral("</retEvento></procEventoNFe>");
}

// The return value speaks for the batch, not for its events: with status 128 it is true even when
// every event was refused. The outcome of each event is in its own RetInfEvento.cStat.
bool TNFeEnvEvento::TratarResposta()
{
    m_evento.idLote = idLote;
    RetWS = ExtrairResultado({QStringLiteral("nfeRecepcaoEventoResult"),
                              QStringLiteral("nfeRecepcaoEventoNFResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    m_retorno = std::make_unique<TRetEventoNFe>();
    m_retorno->XmlRetorno = RetWS;
    m_retorno->LerXml();
    cStat = m_retorno->cStat;
    xMotivo = m_retorno->xMotivo;
    TpAmb = m_retorno->tpAmb;
    Msg = xMotivo;
    if (cStat != 128)
        return false;
    const TfscTpEvento primeiroTipo =
        m_evento.Evento.empty() ? TfscTpEvento::teNaoMapeado : m_evento.Evento.front().InfEvento.tpEvento;
    // The results' own infEvento elements, before any of them receives a procEventoNFe text.
    std::vector<QString> infRetorno;
    // Two events can fall back to the same result. Without this copy, the second would embed the
    // procEventoNFe text already written to r.XML by the first.
    for (const TRetInfEvento &r : m_retorno->retEvento)
        infRetorno.push_back(r.XML);
    for (size_t i = 0; i < m_evento.Evento.size(); ++i) {
        TInfEventoCollectionItem &item = m_evento.Evento[i];
        const int j = ResultadoDoEvento(item.InfEvento);
        if (j < 0)
            continue;
        TRetInfEvento &r = m_retorno->retEvento[size_t(j)];
        TRetInfEvento &ret = item.RetInfEvento;
        // Starting from an empty result removes the values of an earlier sending, such as an old
        // XML or file name, when this event is now refused.
        ret = TRetInfEvento{};
        ret.tpAmb = r.tpAmb;
        ret.nProt = r.nProt;
        ret.dhRegEvento = r.dhRegEvento;
        ret.cOrgao = r.cOrgao;
        ret.cStat = r.cStat;
        ret.xMotivo = r.xMotivo;
        // Only these three statuses lead to a procEventoNFe. Any other leaves the event with its
        // status and reason but no XML and no file.
        if ((r.cStat != 135 && r.cStat != 136 && r.cStat != 155) || i >= m_assinados.size())
            continue;
        const QString proc = GerarProcEvento(i, infRetorno[size_t(j)]);
        if (m_conf.Dados.Arquivos.Salvar) {
            const QString nome =
                shared::ApenasNumeros(item.InfEvento.id) + QStringLiteral("-procEventoNFe.xml");
            // The folder follows the type of the batch's first event, while CNPJ and IE are those
            // of the event being saved.
            const QString pasta =
                m_conf.GetPathEvento(primeiroTipo, item.InfEvento.CNPJ, item.InfEvento.detEvento.IE);
            m_nfe.GravarDFe(nome, proc, pasta);
            ret.NomeArquivo = QDir(pasta).filePath(nome);
            r.NomeArquivo = ret.NomeArquivo;
        }
        // The declaration is added only to the text kept in memory; GravarDFe above receives the
        // document without it.
        ret.XML = kDeclaracaoUTF8 + proc;
        r.XML = ret.XML;
    }
    return true;
}

// The values go in through a single arg call, so a "%1" inside xMotivo is printed as text and not
// replaced by a later argument. A zero date leaves the reception line in place with an empty
// value.
QString MontarMsgLogEvento(const QString &versao, TfscTipoAmbiente tpAmb, const QString &verAplic, int cStat,
                           const QString &xMotivo, bool temResultado, platform::TDateTime dh)
{
    QString msg = QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\n"
                                 "Status Código: %4 \r\nStatus Descrição: %5 \r\n")
                      .arg(versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo);
    if (temResultado) {
        msg += QStringLiteral("Recebimento: %1 \r\n")
                   .arg(dh.isZero() ? QString()
                                    : dh.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    }
    return msg;
}

QString TNFeEnvEvento::MontarMsgLog()
{
    // An answer may hold several results, but the log shows the registration moment of the first
    // only.
    const bool tem = !m_retorno->retEvento.empty();
    return MontarMsgLogEvento(m_retorno->versao, m_retorno->tpAmb, m_retorno->verAplic, m_retorno->cStat,
                              m_retorno->xMotivo, tem,
                              tem ? m_retorno->retEvento.front().dhRegEvento : platform::TDateTime());
}

} // namespace tavil::fiscal
