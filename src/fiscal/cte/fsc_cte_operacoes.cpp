// The component's operations over its services: the sending, the protocol query, the cancellation and
// the completion of events from the loaded documents.

#include <QDateTime>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_consulta.h"
#include "fiscal/cte/webservices/cte_distribuicao.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_recepcao.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

// Fills the blanks of an event from a loaded document and leaves the values the caller set. With
// no documents loaded the event stays as it is.
void TFscCTe::CompletaEventoDoDocumento(TInfEvento &ev)
{
    TConhecimentos &docs = Conhecimentos();
    if (docs.Count() == 0)
        return;
    // Reduced to digits so that a key typed with a prefix or separators still compares equal to
    // NumID.
    const QString chave = shared::ApenasNumeros(ev.chCTe);
    Conhecimento *doc = nullptr;
    if (chave.isEmpty()) {
        // An event without a key is taken to concern the first loaded document.
        doc = &docs.Items(0);
    } else {
        for (int i = 0; i < docs.Count() && !doc; ++i) {
            if (docs.Items(i).NumID() == chave)
                doc = &docs.Items(i);
        }
        // A key that matches no loaded document is an error; falling back to another document
        // would put the wrong issuer and protocol into the event.
        if (!doc)
            GerarException(QStringLiteral("Não existe CTe com a chave [") + chave +
                           QStringLiteral("] carregado"));
    }
    if (!doc)
        return;
    if (ev.CNPJ.trimmed().isEmpty())
        ev.CNPJ = doc->CTe().emit.CNPJ;
    if (chave.isEmpty())
        ev.chCTe = doc->NumID();
    // The authorization protocol is filled in for cancellations alone; other event types keep a
    // blank nProt.
    if (ev.detEvento.nProt.trimmed().isEmpty() && ev.tpEvento == TfscTpEvento::teCancelamento)
        ev.detEvento.nProt = doc->CTe().procCTe.nProt;
}

// Queries the service for the key and returns the protocol found in the answer; a failed query
// raises with the service's own message.
QString TFscCTe::ProtocoloPorConsulta(const QString &chave)
{
    TCTeConsulta &consulta = WebServices().Consulta;
    consulta.setCTeChave(chave);
    if (!consulta.Executar())
        GerarException(consulta.Msg);
    return consulta.Protocolo;
}

bool TFscCTe::Consultar(const QString &chave, bool extrairEventos)
{
    TConhecimentos &docs = Conhecimentos();
    if (docs.Count() == 0 && chave.isEmpty())
        GerarException(QStringLiteral("ERRO: Nenhum CT-e ou Chave Informada!"));
    TCTeConsulta &consulta = WebServices().Consulta;
    if (!chave.isEmpty()) {
        // A query by explicit key empties the list of loaded documents first, so callers that
        // still need them must keep them elsewhere.
        docs.Clear();
        consulta.setCTeChave(chave);
        consulta.ExtrairEventos = extrairEventos;
        consulta.Executar();
        return true;
    }
    // Without a key, each loaded document is queried in turn through the same service object,
    // whose key is replaced on every pass.
    for (int i = 0; i < docs.Count(); ++i) {
        consulta.setCTeChave(docs.Items(i).NumID());
        consulta.ExtrairEventos = extrairEventos;
        consulta.Executar();
    }
    return true;
}

bool TFscCTe::Enviar(const QString &lote, bool imprimir, bool sincrono)
{
    TWebServices &ws = WebServices();
    // The previous answers are cleared before the checks below, so even a refused call leaves no
    // result of an earlier sending behind.
    ws.Enviar.Clear();
    ws.Retorno.Clear();
    TConhecimentos &docs = Conhecimentos();
    const int n = docs.Count();
    if (n == 0)
        GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    // The limits depend on the mode: two documents are refused when synchronous but accepted
    // otherwise, up to kMaxCTeLote. Both tests come before signing, so an oversized batch costs no
    // signature.
    if (sincrono && n > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(n));
    if (!sincrono && n > kMaxCTeLote)
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(n));
    // Signing precedes validation, so the validation works on the documents in their signed state.
    docs.Assinar();
    docs.Validar();
    // The configured model picks the service, not the model of each document. The CT-e OS call
    // takes no synchronous flag, though the flag has already chosen the limit above.
    const bool resultado = Configuracoes().GeralCTe.ModeloDF() == TModeloCTe::moCTeOS
                               ? ws.EnviaOS(lote)
                               : ws.Envia(lote, sincrono);
    // Printing is optional here: a missing printer is passed over instead of raising as ExigeDACTE
    // does, and documents without confirmation are left out.
    if (DACTE() && imprimir) {
        for (int i = 0; i < docs.Count(); ++i) {
            if (docs.Items(i).Confirmado())
                docs.Items(i).Imprimir();
        }
    }
    return resultado;
}

bool TFscCTe::Inutilizar(const QString &cnpj, const QString &justificativa, int ano, int serie,
                         int numInicial, int numFinal)
{
    // The model number comes from the configuration, so it has to be set to the model whose number
    // range is being voided before the call.
    WebServices().Inutiliza(cnpj, justificativa, ano, Configuracoes().GeralCTe.ModeloDFCodigo(), serie,
                            numInicial, numFinal);
    return true;
}

bool TFscCTe::DistribuicaoDFe(int cUFAutor, const QString &cnpjCpf, const QString &ultNSU, const QString &nsu,
                              const QString &chave)
{
    // A query by key is refused before the service object is touched.
    if (!chave.isEmpty()) {
        GerarException(
            QStringLiteral("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e."));
        return false;
    }
    auto &dist = WebServices().DistribuicaoDFe;
    dist.cUFAutor = cUFAutor;
    dist.CNPJCPF = cnpjCpf;
    dist.ultNSU = ultNSU;
    dist.NSU = nsu;
    // The service object outlives the call, so every filter is assigned again and the key emptied;
    // otherwise a value from an earlier query would go along.
    dist.chCTe.clear();
    if (!dist.Executar())
        GerarException(dist.Msg);
    return true;
}

bool TFscCTe::DistribuicaoDFePorUltNSU(int cUFAutor, const QString &cnpjCpf, const QString &ultNSU)
{
    // The empty argument is the single NSU; the query by NSU below passes an empty ultNSU instead,
    // so the two filters are not mixed.
    return DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, {});
}

bool TFscCTe::DistribuicaoDFePorNSU(int cUFAutor, const QString &cnpjCpf, const QString &nsu)
{
    return DistribuicaoDFe(cUFAutor, cnpjCpf, {}, nsu);
}

bool TFscCTe::DistribuicaoDFePorChaveCTe(int, const QString &, const QString &)
{
    GerarException(QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
    return false;
}

// Cancels the loaded documents one by one: query, build one event, send. A failure stops the loop,
// and documents handled before it have already had their events sent.
bool TFscCTe::Cancelamento(const QString &justificativa, qint64 lote)
{
    TConhecimentos &docs = Conhecimentos();
    if (docs.Count() == 0)
        GerarException(QStringLiteral("ERRO: Nenhum CT-e Informado!"));
    TCTeConsulta &consulta = WebServices().Consulta;
    for (int i = 0; i < docs.Count(); ++i) {
        const QString chave = docs.Items(i).NumID();
        consulta.setCTeChave(chave);
        if (!consulta.Executar())
            throw EFscCTeException(consulta.Msg);
        // Emptied on each pass so that a sending carries one event; otherwise the second document
        // would resend the first one's cancellation.
        EventoCTe().Evento.clear();
        TInfEvento &ev = EventoCTe().New().InfEvento;
        ev.CNPJ = docs.Items(i).CTe().emit.CNPJ;
        bool ok = false;
        // The first two digits of the access key are the state code, so a key starting with "35"
        // gives organ 35; text that is not a number gives 0.
        const int orgao = consulta.CTeChave().left(2).toInt(&ok);
        ev.setcOrgao(ok ? orgao : 0);
        ev.dhEvento = platform::TDateTime::fromDateTime(QDateTime::currentDateTime());
        ev.tpEvento = TfscTpEvento::teCancelamento;
        // Key and protocol both come from the same query answer, which keeps them a matching pair.
        ev.chCTe = consulta.CTeChave();
        ev.detEvento.nProt = consulta.Protocolo;
        ev.detEvento.xJust = justificativa;
        try {
            // The same batch number is used for each document of the loop.
            EnviarEvento(lote);
        } catch (const std::exception &e) {
            // The authority's reason; the original message when it gave none (a transport failure).
            const QString motivo = WebServices().EnvEvento.EventoRetorno().xMotivo;
            if (motivo.trimmed().isEmpty())
                throw;
            throw EFscCTeException(motivo);
        }
    }
    return true;
}

} // namespace tavil::fiscal::cte
