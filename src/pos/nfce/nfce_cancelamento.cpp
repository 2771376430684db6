// The cancellation of an authorised NFC-e at the authority, plain or by substitution, and what follows it in
// the database as one unit.
#include <QDate>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_envio_impl.h"
#include "pos/sale_data/grava_resposta_nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/creditos_da_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using platform::db::Transaction;

namespace {

// Cancels an authorised NFC-e in two layers. The overload without a transaction opens one, calls
// the other, then commits or rolls back, releases the issuing lock and only then shows the
// messages held back meanwhile. The overload that takes a transaction locks the document, checks
// that it may be cancelled, sends the event and writes the result. The local rows are written only
// after the authority accepted, under a savepoint, because a sent event can't be rolled back with
// the database. An empty result means nothing was cancelled; an accepted event returns its XML.
const QString kFalhaGravar = QStringLiteral("Cancelar, Erro, não foi possível gravar, Tente Novamente");

QDateTime semFracao(const platform::TDateTime &d)
{
    QDateTime r = d.toDateTime();
    r.setTime(QTime(r.time().hour(), r.time().minute(), r.time().second()));
    return r;
}

} // namespace

QString TNFCe::CancelarNFCe(int iIDNFVenda, const QString &sJustificativa, const QString &sChaveRef)
{
    // What the cancellation says is shown once its transaction and the issuing lock ended.
    shared::TMensagensAdiadas mensagens;
    Transaction t(*m_connection);
    try {
        const QString r = CancelarNFCe(iIDNFVenda, sJustificativa, sChaveRef, t);
        t.commit();
        // Released only after the commit, so no other station can take the document while its
        // changes are still uncommitted.
        m_trava.reset();
        mensagens.Mostra();
        return r;
    } catch (...) {
        // The commit itself may be what threw, so the transaction is rolled back only if it is
        // still active.
        if (t.isActive())
            t.rollback();
        m_trava.reset();
        mensagens.Mostra();
        throw;
    }
}

// Works inside the caller's transaction and never commits it. Once obtained, the lock stays in
// m_trava on every way out, so the caller must end the transaction first and reset the lock
// afterwards, as the overload above does.
QString TNFCe::CancelarNFCe(int iIDNFVenda, const QString &sJustificativa, const QString &sChaveRef,
                            Transaction &t)
{
    using platform::MessageKind;
    platform::db::Connection &c = *m_connection;
    const QString justificativa = sJustificativa.trimmed();
    // The limits apply to the trimmed text: "  erro de valor  " counts as 13 characters and is
    // refused before the lock is taken or anything is sent.
    if (justificativa.size() < 15 || justificativa.size() > 255)
        throw EGeracaoNFCe(
            QStringLiteral("A justificativa do cancelamento deve ter no mínimo 15 e no máximo 255 "
                           "caracteres."));
    // The old lock has to go first: the assignment below builds the new one before it destroys the
    // previous, so a lock still held on the same document could stand in its way.
    m_trava.reset();
    m_trava = std::make_unique<fiscal::TTravaEmissaoNFe>(c, iIDNFVenda);
    if (!m_trava->obtida()) {
        m_trava.reset();
        throw EGeracaoNFCe(fiscal::MensagemEmissaoEmAndamento());
    }
    try {
        // Runs before the event's number is drawn from GEN_TB_NFE_CCE_ID further down.
        shared::SincronizaGeradorCCe();
        fiscal::TFscNFe nfe;
        ConfiguraFscNFe(nfe);
        // The optional hook runs after the standard configuration and may change it, so the
        // environment is read only afterwards.
        if (AoConfigurar)
            AoConfigurar(nfe);
        const bool producao = ProducaoNFCe(nfe);

        // A sale without an NFC-e row yields empty texts and id 0, and the status test below then
        // refuses it like any unauthorised note.
        const std::optional<TNFCeVenda> emitida = NFCeDaVenda(t, iIDNFVenda);
        const QString chave = emitida ? shared::ApenasNumeros(emitida->chave) : QString();
        const QString status = emitida ? emitida->status.trimmed() : QString();
        const QString protocolo = emitida ? emitida->protocolo.trimmed() : QString();
        const int idRegistro = emitida ? emitida->idRegistro : 0;
        if (status != QLatin1String("100")) {
            shared::MostraMensagem(
                QStringLiteral(
                    "Nota Fiscal de Consumidor Eletrônica não autorizada, não é possível cancelar"),
                MessageKind::Information);
            return {};
        }
        // Once the authority accepts, the store's books must record the cancellation: what the sale gave
        // the customer and already spent refuses it before anything is sent.
        const QString usado = shared::RecusaCancelamentoPorCreditoUsado(c, iIDNFVenda);
        if (!usado.isEmpty()) {
            shared::MostraMensagem(usado, MessageKind::Warning);
            return {};
        }
        const int sequencia = SequenciaCancelamentoNFCe(t, idRegistro);

        // One generated number serves twice: as the id of the event row and as the source of the
        // batch number.
        const qint64 valor = shared::GeraNovoCodigo(c, QStringLiteral("GEN_TB_NFE_CCE_ID"), 1);
        const QString lote = fiscal::LoteEventoNFe(valor, QDate::currentDate());
        // Emptied first so that the single event added next is also the first one, where the
        // answer is read after the send.
        nfe.EventoNFe.Evento.clear();
        fiscal::TInfEvento &ev = nfe.EventoNFe.New().InfEvento;
        ev.chNFe = chave;
        // Both values are cut out of the access key: the first two digits are the state, and the
        // 14 digits from position 6, counted from zero, are the issuer's CNPJ. A key starting 35
        // 2405 11222333000181 gives 35 and 11222333000181.
        ev.setcOrgao(chave.left(2).toInt());
        ev.CNPJ = chave.mid(6, 14);
        ev.dhEvento = platform::TDateTime::now();
        ev.tpEvento = fiscal::TfscTpEvento::teCancelamento;
        ev.nSeqEvento = sequencia;
        ev.versaoEvento = QStringLiteral("1.00");
        ev.detEvento.xJust = shared::TiraCaracteresEspeciais(justificativa);
        ev.detEvento.nProt = protocolo;
        // The reference key decides the kind of event. With no digits in it the event stays a
        // plain cancellation; otherwise it becomes one by substitution, naming the note that
        // replaces this one.
        const QString referencia = shared::ApenasNumeros(sChaveRef.trimmed());
        if (!referencia.isEmpty()) {
            ev.tpEvento = fiscal::TfscTpEvento::teCancSubst;
            ev.detEvento.cOrgaoAutor = referencia.left(2).toInt();
            ev.detEvento.verAplic = QStringLiteral("1.0");
            ev.detEvento.chNFeRef = referencia;
        }
        nfe.EnviarEvento(lote.toLongLong());

        const fiscal::TRetInfEvento &r = nfe.EventoNFe.Evento.front().RetInfEvento;
        // Just these three codes count as accepted. Any other leaves the database rows as they are
        // and returns empty, with the authority's reason shown only when the code is above zero.
        if (r.cStat != 135 && r.cStat != 101 && r.cStat != 155) {
            if (r.cStat > 0)
                shared::MostraMensagem(QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo,
                                       MessageKind::Information);
            return {};
        }

        // The authority cancelled: the event rows, the stock and the sale's cancellation are one unit.
        const QString ponto = QStringLiteral("CANCELA_NFCE");
        // Lets a failed write undo these rows alone, while the caller's transaction stays usable
        // and can still be committed.
        t.setSavepoint(ponto);
        try {
            GravaEventoCancelamentoNFCe(
                t, TEventoCancelamentoNFCe{int(valor), lote, semFracao(ev.dhEvento), sequencia, r.nProt,
                                           QString::number(r.cStat), r.xMotivo, semFracao(r.dhRegEvento),
                                           justificativa, referencia, idRegistro});
            // The false marks the cancelling direction; the query passes true when a note becomes
            // authorised. Outside production no stock moves.
            if (producao)
                MovimentaEstoqueNFCe(iIDNFVenda, false, t);
            GravaSituacaoNFCe(t, chave, QString::number(r.cStat),
                              r.xMotivo + QStringLiteral(" - ") + r.xEvento, r.nProt);
            // This call reports failure by returning false, so the result is turned into an
            // exception to reach the same rollback as a failed write.
            if (!shared::CancelaNotaFiscal(iIDNFVenda, QStringLiteral("NFVENDA"), 0, false, true, &c, &t))
                throw EGeracaoNFCe(kFalhaGravar);
            t.releaseSavepoint(ponto);
        } catch (const std::exception &) {
            // The failure is not rethrown, since the note is cancelled at the authority whatever
            // happened here. The operator is sent to the query, which can bring the situation in
            // later, and the XML is still returned because the event was accepted.
            t.rollbackToSavepoint(ponto);
            shared::MostraMensagem(
                QStringLiteral(
                    "O cancelamento foi aceito pela SEFAZ, mas não foi possível gravá-lo no banco de "
                    "dados.\rUtilize a consulta da NFC-e para atualizar a situação."),
                MessageKind::Information);
            return r.XML;
        }
        shared::MostraMensagem(QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo,
                               MessageKind::Information);
        fiscal::EnviaXmlArquivo(r.XML, chave, iIDNFVenda, producao, QStringLiteral("65"));
        // Only issuers in SC have these further records updated, with the sale's id and model 65
        // naming the document.
        if (TEmitente::UF == QLatin1String("SC")) {
            fiscal::TDocumentoNFe doc;
            doc.id = iIDNFVenda;
            doc.modelo = QStringLiteral("65");
            fiscal::AtualizaRegistrosNFe(c, doc, false);
        }
        return r.XML;
    } catch (const std::exception &e) {
        // Known failures are recognised by their message text, the wrong certificate password in
        // two spellings, and replaced by a readable one. Anything else is rethrown unchanged,
        // keeping its type.
        const QString m = QString::fromUtf8(e.what());
        if (m.contains(QStringLiteral("Senha informada está errada")) ||
            m.contains(QStringLiteral("senha está errada")))
            throw EGeracaoNFCe(QStringLiteral("Senha do certificado informada é inválida! Verifique!"));
        const QString integrador = FalhaIntegradorCE(m);
        if (!integrador.isEmpty())
            throw EGeracaoNFCe(integrador);
        throw;
    }
}

} // namespace tavil::pos
