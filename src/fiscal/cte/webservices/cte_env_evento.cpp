/*
 * Sends the events held in one TEventoCTe and keeps what the service answers about them.
 * DefinirURL takes layout, place and environment from the first event; DefinirDadosMsg uses these
 * to build, sign and validate the message, and keeps the signed text in m_assinado. TratarResposta
 * pairs answers with events by access key and has GerarProcEvento join the signed parts to the
 * answer. The steps depend on that order, since VersaoServico, m_layout, TpAmb and m_assinado pass
 * from one to the next.
 */
#include "fiscal/cte/webservices/cte_env_evento.h"

#include <QDir>

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/webservices/nfe_env_evento.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

using E = TfscTpEvento;
using S = TSchemaCTe;

// The events the state's own event service takes; every other type goes to RecepcaoEventoAN.
bool eventoDoEstado(E tipo)
{
    // teEPEC falls to the default although SchemaDoEventoCTe has a detail schema for it, so it
    // takes the LayCTeEventoAN layout. The two lists are independent: a new event type needs a
    // decision in both.
    switch (tipo) {
    case E::teCCe:
    case E::teCancelamento:
    case E::teMultiModal:
    case E::tePrestDesacordo:
    case E::teGTV:
    case E::teComprEntrega:
    case E::teCancComprEntrega:
    case E::teCancPrestDesacordo:
    case E::teInsucessoEntregaCTe:
    case E::teCancInsucessoEntregaCTe:
        return true;
    default:
        return false;
    }
}

const QString kNamespaceDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

} // namespace

TSchemaCTe SchemaDoEventoCTe(TfscTpEvento tipo)
{
    // schErro is an ordinary result here: DefinirDadosMsg reads it as "no detail schema" and skips
    // the second validation.
    switch (tipo) {
    case E::teCCe:
        return S::schevCCeCTe;
    case E::teCancelamento:
        return S::schevCancCTe;
    case E::teEPEC:
        return S::schevEPECCTe;
    case E::teMultiModal:
        return S::schevRegMultimodal;
    case E::tePrestDesacordo:
        return S::schevPrestDesacordo;
    case E::teGTV:
        return S::schevGTV;
    case E::teComprEntrega:
        return S::schevCECTe;
    case E::teCancComprEntrega:
        return S::schevCancCECTe;
    case E::teCancPrestDesacordo:
        return S::schevCancPrestDesacordo;
    case E::teInsucessoEntregaCTe:
        return S::schevIECTe;
    case E::teCancInsucessoEntregaCTe:
        return S::schevCancIECTe;
    default:
        return S::schErro;
    }
}

TCTeEnvEvento::TCTeEnvEvento(TFscCTe &owner, TEventoCTe &evento) : TCTeWebService(owner), m_evento(evento)
{
    // Also creates m_retorno, which EventoRetorno() and MontarMsgLog dereference without a null
    // test.
    TCTeEnvEvento::Clear();
}

void TCTeEnvEvento::Clear()
{
    TCTeWebService::Clear();
    m_status = TStatusFscCTe::stCTeEvento;
    m_layout = TLayOutCTe::LayCTeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    HeaderElement.clear();
    cStat = 0;
    xMotivo.clear();
    m_cnpj.clear();
    m_ie.clear();
    m_codigoUF = 0;
    m_assinado.clear();
    TpAmb = m_conf.Dados.WebServices.Ambiente;
    // The previous answer is destroyed here, so a reference obtained from EventoRetorno() must not
    // be kept across a Clear.
    m_retorno = std::make_unique<TRetEventoCTe>();
}

void TCTeEnvEvento::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    double versao = NumeroDaVersaoCTe(m_confCTe.GeralCTe.VersaoDF);
    QString modelo = m_cte.GetNomeModeloDFe();
    QString uf = m_conf.WebServices.UF;
    m_layout = TLayOutCTe::LayCTeEvento;
    // The first event decides for the whole batch, so the events in it must share model, state,
    // environment and kind of service. With no event, the component's model and the configured
    // state are used.
    if (!m_evento.Evento.empty()) {
        const TInfEvento &ev = m_evento.Evento.front().InfEvento;
        m_cnpj = ev.CNPJ;
        m_ie = ev.detEvento.IE;
        TpAmb = ev.tpAmb;
        const QString chave = shared::ApenasNumeros(ev.chCTe);
        // The model digits of the key; digits of no transport model name the CT-e's sections.
        bool ok = false;
        // Two digits of state, four of year and month and fourteen of CNPJ come first in the key,
        // so the model sits at positions 20 and 21, counted from 0; "57" there is the CT-e.
        modelo = ModeloCTeToPrefixo(StrToModeloCTe(ok, chave.mid(20, 2)));
        m_codigoUF = chave.left(2).toInt();
        // Contingency changes the place whose address is looked up, but m_codigoUF keeps the state
        // of the key, and that is what MontarEnvelopeSoap tests.
        const TfscTipoEmissao forma = m_conf.Dados.Geral.FormaEmissao;
        if (forma == TfscTipoEmissao::teSVCRS)
            uf = QStringLiteral("SVC-RS");
        else if (forma == TfscTipoEmissao::teSVCSP)
            uf = QStringLiteral("SVC-SP");
        else
            uf = CodigoUFToUF(m_codigoUF);
        // This choice counts twice: it names the service looked up below and later the schema that
        // the whole message is validated against.
        m_layout = eventoDoEstado(ev.tpEvento) ? TLayOutCTe::LayCTeEvento : TLayOutCTe::LayCTeEventoAN;
    }
    QString servico, acao;
    m_cte.TFscDFe::LerServicoDeParams(modelo, uf, TpAmb, NomeDoServicoCTe(m_layout), versao, URL, servico,
                                      acao);
    // Two decimals are fixed because this text goes into the versao attributes: 4.0 becomes
    // "4.00".
    VersaoServico = QString::number(versao, 'f', 2);
}

void TCTeEnvEvento::DefinirServicoEAction()
{
    // The name follows the configured version, not VersaoServico. The action suffix is the same
    // for both names.
    Servico =
        RaizWsdl() + (m_confCTe.GeralCTe.VersaoDF == TVersaoCTe::ve400 ? QStringLiteral("CTeRecepcaoEventoV4")
                                                                       : QStringLiteral("CteRecepcaoEvento"));
    SoapAction = Servico + QStringLiteral("/cteRecepcaoEvento");
}

void TCTeEnvEvento::DefinirDadosMsg()
{
    // The message is built from copies. If signing or validation raises, the caller's events are
    // still as they were; their Ids are written back in the last step.
    TEventoCTe lote;
    lote.idLote = idLote;
    for (const TInfEventoCollectionItem &origem : m_evento.Evento) {
        TInfEventoCollectionItem &item = lote.New();
        item.InfEvento = origem.InfEvento;
        // An Id left by an earlier send must not enter the new message.
        item.InfEvento.Id.clear();
        item.InfEvento.tpAmb = TpAmb;
        item.InfEvento.setcOrgao(origem.InfEvento.cOrgao());
        if (item.InfEvento.tpEvento == E::teCCe)
            item.InfEvento.detEvento.setxCondUso({});
    }
    // GerarXml needs the version, so DefinirURL must have filled VersaoServico before this.
    lote.Versao = VersaoServico;
    lote.GerarXml();
    try {
        // From here the text must not be altered: the signature covers infEvento as it stands, and
        // GerarProcEvento cuts its parts from this same string.
        m_assinado = SemDeclaracoes(
            m_cte.SSL->Assinar(lote.XmlGerado(), QStringLiteral("eventoCTe"), QStringLiteral("infEvento")));
    } catch (const EFscException &e) {
        throw EFscCTeException(QStringLiteral("Falha ao assinar o Envio de Evento \r\n") + e.mensagem());
    }
    DadosMsg = m_assinado;

    const double versao = VersaoServico.toDouble();
    const TSchemaCTe schemaDetalhe =
        m_evento.Evento.empty() ? S::schErro : SchemaDoEventoCTe(m_evento.Evento.front().InfEvento.tpEvento);
    // Two checks follow, the whole message and then the detail group. Either failure raises before
    // the caller's events receive an Id.
    Msg.clear();
    QString mensagem;
    if (!m_cte.SSL->Validar(DadosMsg, m_cte.GerarNomeArqSchema(m_layout, versao), mensagem))
        throw EFscCTeException(QStringLiteral("Falha na validação dos dados do Evento: ") + mensagem);
    // The detail group, taken from the parsed message, against its own schema.
    mensagem.clear();
    if (schemaDetalhe != S::schErro &&
        !m_cte.SSL->Validar(DetalheDoEvento(DadosMsg), m_cte.GerarNomeArqSchemaEvento(schemaDetalhe, versao),
                            mensagem))
        throw EFscCTeException(QStringLiteral("Falha na validação dos dados do Evento: ") + mensagem);
    // Pairing by position works because the first loop added one item per event in the same order.
    // TratarResposta uses these Ids to name the saved files.
    for (size_t i = 0; i < m_evento.Evento.size() && i < lote.Evento.size(); ++i)
        m_evento.Evento[i].InfEvento.Id = lote.Evento[i].InfEvento.Id;
}

void TCTeEnvEvento::MontarEnvelopeSoap()
{
    // Mato Grosso's service names the envelope's elements "soap"; the others "soap12". Never a header.
    SoapVersion = m_codigoUF == 51 ? QStringLiteral("soap") : QStringLiteral("soap12");
    // Both prefixes are bound to the SOAP 1.2 namespace; for state 51 just the prefix differs.
    // Prefix and attributes are set before the base class assembles the envelope.
    SoapEnvelopeAtributtes = QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:") +
                             SoapVersion + QStringLiteral("=\"http://www.w3.org/2003/05/soap-envelope\"");
    HeaderElement.clear();
    TCTeWebService::MontarEnvelopeSoap();
    // An XML declaration is valid at the very start of the text and nowhere else, so it is put in
    // front once the envelope is complete.
    EnvelopeSoap = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + EnvelopeSoap;
}

QString TCTeEnvEvento::GerarProcEvento(const QString &infEventoRetorno) const
{
    const QString v = VersaoServico;
    // infEvento and Signature are copied from the sent text, not generated again, because a
    // changed character could invalidate the signature. The inner elements inherit the namespace
    // declared on procEventoCTe.
    return QStringLiteral("<procEventoCTe versao=\"") + v + QStringLiteral("\" xmlns=\"") +
           m_cte.GetNameSpaceURI() + QStringLiteral("\"><eventoCTe versao=\"") + v + QStringLiteral("\">") +
           ElementoDoTexto(m_assinado, QStringLiteral("infEvento")) +
           ElementoDoTexto(m_assinado, QStringLiteral("Signature")) +
           QStringLiteral("</eventoCTe><retEventoCTe versao=\"") + v + QStringLiteral("\">") +
           infEventoRetorno + QStringLiteral("</retEventoCTe></procEventoCTe>");
}

bool TCTeEnvEvento::TratarResposta()
{
    m_evento.idLote = idLote;
    ConteudoDaResposta(QStringLiteral("cteRecepcaoEventoResult"));
    m_retorno = std::make_unique<TRetEventoCTe>();
    m_retorno->XML = RetWS;
    // An unreadable answer raises, so the caller can tell it from a refusal, which returns false
    // with cStat and xMotivo filled.
    if (!m_retorno->LerXml())
        throw EFscCTeException(QStringLiteral("Resposta do serviço de eventos ilegível:\r\n") + RetWS);
    cStat = m_retorno->cStat;
    xMotivo = m_retorno->xMotivo;
    TpAmb = m_retorno->tpAmb;
    Msg = xMotivo;
    // Any other status ends here, with the RetInfEvento of the events untouched.
    if (cStat != 134 && cStat != 135 && cStat != 136)
        return false;
    for (TInfEventoCollectionItem &item : m_evento.Evento) {
        // The sent key is reduced to digits for the comparison, while the key in the answer is
        // compared as it was read.
        const QString chave = shared::ApenasNumeros(item.InfEvento.chCTe);
        for (TInfEventoCollectionItem &resposta : m_retorno->retEvento) {
            TRetInfEvento &r = resposta.RetInfEvento;
            if (r.chCTe != chave)
                continue;
            TRetInfEvento &ret = item.RetInfEvento;
            // Starting from an empty record drops the data of an earlier send; NomeArquivo then
            // stays empty when saving is off.
            ret = TRetInfEvento{};
            ret.tpAmb = r.tpAmb;
            ret.nProt = r.nProt;
            ret.dhRegEvento = r.dhRegEvento;
            ret.cStat = r.cStat;
            ret.xMotivo = r.xMotivo;
            ret.chCTe = r.chCTe;
            ret.tpEvento = r.tpEvento;
            ret.nSeqEvento = r.nSeqEvento;
            ret.Id = r.Id;
            // Must run before r.XML is replaced below: at this point it still holds the answer's
            // own element, which goes into retEventoCTe.
            const QString proc = GerarProcEvento(r.XML);
            if (m_conf.Dados.Arquivos.Salvar) {
                // Letters in the Id are dropped, so "ID" followed by digits gives those digits and
                // then "-procEventoCTe.xml".
                const QString nome =
                    shared::ApenasNumeros(item.InfEvento.Id) + QStringLiteral("-procEventoCTe.xml");
                const QString pasta = m_confCTe.GetPathEventoCTe(item.InfEvento.tpEvento, item.InfEvento.CNPJ,
                                                                 item.InfEvento.detEvento.IE);
                m_cte.GravarDFe(nome, proc, pasta);
                ret.NomeArquivo = QDir(pasta).filePath(nome);
                r.NomeArquivo = ret.NomeArquivo;
            }
            ret.XML = kDeclaracaoUTF8 + proc;
            r.XML = ret.XML;
            // The first answer for the key is taken; later ones with the same key are not looked
            // at.
            break;
        }
    }
    return true;
}

QString TCTeEnvEvento::MontarMsgLog()
{
    const bool tem = !m_retorno->retEvento.empty();
    // A batch refused as a whole may bring no retEvento. The empty record then stands in, avoiding
    // front() on an empty list, and it outlives the reference bound to it.
    const TRetInfEvento vazio;
    const TRetInfEvento &r = tem ? m_retorno->retEvento.front().RetInfEvento : vazio;
    return MontarMsgLogEvento(m_retorno->versao, m_retorno->tpAmb, r.verAplic, cStat, xMotivo, tem,
                              r.dhRegEvento);
}

} // namespace tavil::fiscal::cte
