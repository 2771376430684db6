// The NF-e component's event operations (the event batch, the correction letter, the cancellation) and
// the other services of the authorities it runs: number voiding, the CSC administration and the DF-e
// distribution.
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_adm_csc.h"
#include "fiscal/webservices/nfe_consulta.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "fiscal/webservices/nfe_env_evento.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// Shared by EnviarEvento and Cancelamento, so both refuse a justification with the same words.
const QString kJustificativaInvalida =
    QStringLiteral("Atenção:\r\rA Justificativa deve possuir no mínimo 15 e no máximo 255 caracteres\r"
                   "Corrija e tente novamente.");

bool exigeJustificativa(TfscTpEvento tipo)
{
    return tipo == TfscTpEvento::teCancelamento || tipo == TfscTpEvento::teCancSubst ||
           tipo == TfscTpEvento::teManifDestOperNaoRealizada;
}

bool justificativaValida(const QString &texto)
{
    // Outer spaces do not count: 14 letters followed by five spaces have length 14 and are
    // refused. Both limits, 15 and 255, are accepted.
    const qsizetype n = texto.trimmed().size();
    return n >= 15 && n <= 255;
}

} // namespace

bool TFscNFe::EnviarEvento(qint64 idLote)
{
    const qsizetype quantidade = qsizetype(EventoNFe.Evento.size());
    if (quantidade == 0) {
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
        return false;
    }
    if (quantidade > kMaxEventosLote) {
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(quantidade));
        return false;
    }
    // The whole batch is checked before the loop below fills in anything, so a bad justification
    // leaves the events as the caller gave them.
    for (const TInfEventoCollectionItem &item : EventoNFe.Evento) {
        if (exigeJustificativa(item.InfEvento.tpEvento) &&
            !justificativaValida(item.InfEvento.detEvento.xJust))
            GerarException(kJustificativaInvalida);
    }
    TNFeEnvEvento &servico = WebServices().EnvEvento;
    servico.idLote = idLote;
    for (TInfEventoCollectionItem &item : EventoNFe.Evento) {
        TInfEvento &ev = item.InfEvento;
        // Zero means that no sequence number was given; a number set by the caller is kept.
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        // The configured environment replaces whatever the event carried.
        ev.tpAmb = Config().Dados.WebServices.Ambiente;
        if (NotasFiscais.Count() > 0) {
            const QString chave = shared::ApenasNumeros(ev.chNFe);
            NotaFiscal *nota = nullptr;
            // An event without a key is taken to refer to the first loaded document, even when
            // several are loaded. With a key, the matching document must be in the list.
            if (chave.isEmpty()) {
                nota = &NotasFiscais.Items(0);
            } else {
                for (int i = 0; i < NotasFiscais.Count() && !nota; ++i) {
                    if (NotasFiscais.Items(i).NumID() == chave)
                        nota = &NotasFiscais.Items(i);
                }
                if (!nota) {
                    GerarException(QStringLiteral("Não existe NFe com a chave [") + chave +
                                   QStringLiteral("] carregada"));
                    continue;
                }
            }
            // Only blank fields are filled from the document, so values set by the caller win.
            // With no documents loaded the event has to bring its own CNPJ and key.
            if (ev.CNPJ.trimmed().isEmpty())
                ev.CNPJ = nota->NFe().Emit.CNPJCPF;
            if (ev.chNFe.trimmed().isEmpty())
                ev.chNFe = nota->NumID();
            // The protocol is filled only for teCancelamento; a teCancSubst event keeps what the
            // caller put there.
            if (ev.tpEvento == TfscTpEvento::teCancelamento && ev.detEvento.nProt.trimmed().isEmpty())
                ev.detEvento.nProt = nota->NFe().procNFe.nProt;
        }
        // A cancellation without the document's protocol asks the authority for it.
        if (ev.tpEvento == TfscTpEvento::teCancelamento && ev.detEvento.nProt.trimmed().isEmpty() &&
            !ev.chNFe.trimmed().isEmpty()) {
            TNFeConsulta &consulta = WebServices().Consulta;
            // This runs after the key has been filled from the document, so an event that came
            // without one can still be queried. It goes out once per cancellation lacking a
            // protocol, before the batch itself is sent.
            consulta.setNFeChave(ev.chNFe);
            if (!consulta.Executar())
                GerarException(consulta.Msg);
            ev.detEvento.nProt = consulta.Protocolo;
        }
    }
    const bool resultado = servico.Executar();
    if (!resultado)
        GerarException(servico.Msg);
    return resultado;
}

bool TFscNFe::EnviarCartaCorrecao(qint64 idLote)
{
    // Replaces any batch waiting in EventoNFe. The letters are copied, so the defaults filled in
    // by EnviarEvento do not reach CartaCorrecao.
    EventoNFe.Evento.clear();
    for (const TInfEventoCollectionItem &origem : CartaCorrecao.CCe.Evento) {
        TInfEventoCollectionItem &item = EventoNFe.New();
        item.InfEvento = origem.InfEvento;
        item.InfEvento.setcOrgao(origem.InfEvento.cOrgao());
        // Each copy is sent as a correction letter, whatever type the original had.
        item.InfEvento.tpEvento = TfscTpEvento::teCCe;
    }
    return EnviarEvento(idLote);
}

bool TFscNFe::Cancelamento(const QString &justificativa, qint64 lote)
{
    if (NotasFiscais.Count() == 0)
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
    if (!justificativaValida(justificativa))
        GerarException(kJustificativaInvalida);
    // Each document goes out in a batch of its own, under the same lot number. An exception stops
    // the loop, so documents before the failing one may already be cancelled while those after it
    // have not been tried.
    for (int i = 0; i < NotasFiscais.Count(); ++i) {
        NotaFiscal &nota = NotasFiscais.Items(i);
        TNFeConsulta &consulta = WebServices().Consulta;
        consulta.setNFeChave(nota.NumID());
        if (!consulta.Executar())
            GerarException(consulta.Msg);
        // The batch is rebuilt for each document; after the loop EventoNFe holds only the last
        // cancellation.
        EventoNFe.Evento.clear();
        TInfEvento &ev = EventoNFe.New().InfEvento;
        ev.CNPJ = nota.NFe().Emit.CNPJCPF;
        // The first two digits of the key are the state code: a key starting with 35 gives 35. It
        // must be set before the event time, which takes its time zone from cOrgao().
        ev.setcOrgao(nota.NumID().left(2).toInt());
        ev.dhEvento = DataHoraNoFuso(TFusoHorario::PorCodigoUF(ev.cOrgao()));
        ev.tpEvento = TfscTpEvento::teCancelamento;
        ev.chNFe = nota.NumID();
        // Uses the protocol just returned by the authority rather than the one stored in the
        // document.
        ev.detEvento.nProt = consulta.Protocolo;
        ev.detEvento.xJust = justificativa.trimmed();
        try {
            // Runs the batch through the same checks and defaults as any other event; the values
            // set above are not blank and so are kept.
            EnviarEvento(lote);
        } catch (const EFscException &e) {
            // The authority's reason when it gave one; the failure itself otherwise (a transport
            // failure has no answer to quote).
            const QString motivo = WebServices().EnvEvento.EventoRetorno().xMotivo;
            throw EFscNFeException(motivo.isEmpty() ? e.mensagem() : motivo);
        }
    }
    return true;
}

bool TFscNFe::Inutilizar(const QString &cnpj, const QString &justificativa, int ano, int serie,
                         int numeroInicial, int numeroFinal)
{
    // Any configured model other than moNFCe is voided as 55.
    const int modelo = TNFeComponente::Configuracoes.Geral.ModeloDF == TfscModeloDF::moNFCe ? 65 : 55;
    WebServices().Inutiliza(cnpj, justificativa, ano, modelo, serie, numeroInicial, numeroFinal);
    return true;
}

bool TFscNFe::AdministrarCSC(const QString &raizCNPJ, TfscIndOperacao indOP, int idCsc,
                             const QString &codigoCsc)
{
    TAdministrarCSCNFCe &servico = WebServices().AdministrarCSCNFCe;
    servico.RaizCNPJ = raizCNPJ;
    servico.indOP = indOP;
    servico.idCsc = idCsc;
    servico.codigoCsc = codigoCsc;
    // Unlike the distribution below, a false result is returned to the caller and raises nothing
    // here.
    return servico.Executar();
}

bool TFscNFe::DistribuicaoDFe(int cUFAutor, const QString &cnpjcpf, const QString &ultNSU, const QString &nsu,
                              const QString &chNFe)
{
    TDistribuicaoDFe &servico = WebServices().DistribuicaoDFe;
    servico.cUFAutor = cUFAutor;
    servico.CNPJCPF = cnpjcpf;
    // All three search fields are written on every call, so the service object, which is reused,
    // does not keep a key or NSU from an earlier query.
    servico.ultNSU = ultNSU;
    servico.NSU = nsu;
    servico.chNFe = chNFe;
    const bool resultado = servico.Executar();
    if (!resultado)
        GerarException(servico.Msg);
    return resultado;
}

bool TFscNFe::DistribuicaoDFePorUltNSU(int cUFAutor, const QString &cnpjcpf, const QString &ultNSU)
{
    // The empty arguments tell the service which search is meant; the two methods below do the
    // same with the NSU and the key.
    return DistribuicaoDFe(cUFAutor, cnpjcpf, ultNSU, {}, {});
}

bool TFscNFe::DistribuicaoDFePorNSU(int cUFAutor, const QString &cnpjcpf, const QString &nsu)
{
    return DistribuicaoDFe(cUFAutor, cnpjcpf, {}, nsu, {});
}

bool TFscNFe::DistribuicaoDFePorChaveNFe(int cUFAutor, const QString &cnpjcpf, const QString &chNFe)
{
    return DistribuicaoDFe(cUFAutor, cnpjcpf, {}, {}, chNFe);
}

bool TFscNFe::GravarStream(QByteArray &stream)
{
    // The XML is generated again on each call, so changes made to the events since the last one
    // are included.
    EventoNFe.GerarXml();
    stream = EventoNFe.XmlEnvio.toUtf8();
    return true;
}

TNFeDANFE &TFscNFe::ExigeDANFE()
{
    // The dereference below relies on GerarException raising when there is no DANFE component.
    if (!DANFE)
        GerarException(QStringLiteral("Componente DANFE não associado."));
    return *DANFE;
}

void TFscNFe::ImprimirEvento()
{
    ExigeDANFE().ImprimirEVENTO(nullptr);
}

void TFscNFe::ImprimirEventoPDF()
{
    ExigeDANFE().ImprimirEVENTOPDF(nullptr);
}

void TFscNFe::ImprimirInutilizacao()
{
    ExigeDANFE().ImprimirINUTILIZACAO(nullptr);
}

void TFscNFe::ImprimirInutilizacaoPDF()
{
    ExigeDANFE().ImprimirINUTILIZACAOPDF(nullptr);
}

void TFscNFe::EnviarEmailEvento(const QString &para, const QString &assunto, const QStringList &mensagem,
                                const QStringList &cc, const QStringList &anexos, const QStringList &replyTo)
{
    TNFeEmail email = MensagemEmail(para, assunto, mensagem, cc, anexos, replyTo);
    // Must come before DANFE is used below: it raises when no DANFE is set, and it produces the
    // PDF whose path is read next.
    ImprimirEventoPDF();
    if (!DANFE->ArquivoPDF().isEmpty())
        email.Anexos << DANFE->ArquivoPDF();
    // Fills the XML directly in the message.
    GravarStream(email.XML);
    // The first event names the attachment for the whole batch. An Id of "ID1101" gives
    // "1101-procEventoNFe.xml"; an empty batch leaves only the part from the hyphen on.
    const QString id = EventoNFe.Evento.empty() ? QString() : EventoNFe.Evento.front().InfEvento.id;
    email.NomeAnexoXML = shared::ApenasNumeros(id) + QStringLiteral("-procEventoNFe.xml");
    EnviarEmail(email);
}

void TFscNFe::EnviarEmail(const TNFeEmail &mensagem)
{
    SetStatus(TStatusFscNFe::stNFeEmail);
    // The destructor puts the status back to idle when the method ends, also when the sending
    // throws. It sets stIdle, not the status that was there before the call.
    struct Ocioso
    {
        TFscNFe &nfe;
        ~Ocioso() { nfe.SetStatus(TStatusFscNFe::stIdle); }
    } ocioso{*this};
    TNFeComponente::EnviarEmail(mensagem);
}

} // namespace tavil::fiscal
