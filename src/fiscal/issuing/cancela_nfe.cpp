/*
 * Cancels a document in three stages: checks and questions, the event sent under the issuing lock,
 * and the follow-up in the invoice records. The transaction t covers the event row, the stock
 * movement and the new status, so these are stored or dropped together. Its outcome is steered by
 * the commit flag and carried out by encerra, which then frees the lock and shows the collected
 * messages. An accepted event cannot be taken back by a database rollback, so a failure to store
 * it is reported separately from a refusal.
 */
#include "fiscal/issuing/cancela_nfe.h"

#include <memory>

#include <QDate>

#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/creditos_da_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

// A missing issuer row and a null CNPJ both give an empty string.
QString cnpjEmitente(platform::db::Connection &conexao, Transaction &t)
{
    Query q(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE"), &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// Runs in the caller's transaction; CancelaNFe derives the sequence number of the next event from
// this count.
int eventosGravados(platform::db::Connection &conexao, Transaction &t, int idRegistro)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_NFE_CANC where ID_REGISTRO = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idRegistro);
    q.open();
    return q.field(0).asInteger();
}

} // namespace

bool CancelaNFe(platform::db::Connection &conexao, int id, const QString &justificativa, TfscModeloDF modelo)
{
    TFscNFe nfe;
    // The messages are shown once the transaction ended; the justification is asked before it starts.
    shared::TMensagensAdiadas mensagens;
    // The object exists from here on so that encerra can refer to it, but no database transaction
    // is open while the user types the justification.
    Transaction t(conexao, Transaction::StartLater);
    bool commit = true;
    bool resultado = false;
    QString xmlEvento;
    bool producao = false;
    TDocumentoNFe doc;
    bool aceito = false;
    bool gravou = true;
    // The document's issuing lock, the one its issue and the NFC-e's cancellation take: held from before
    // the event is built until its answer is stored, let go before any message is shown.
    std::unique_ptr<TTravaEmissaoNFe> trava;
    // The one way out of the sending stage. The order matters: the transaction ends first, then
    // the lock goes, so the next station reads the stored result, and only then do messages wait
    // for the user. On exits before t.start() the transaction part is skipped.
    auto encerra = [&] {
        if (t.isActive()) {
            if (commit)
                t.commit();
            else
                t.rollback();
        }
        trava.reset();
        mensagens.Mostra();
    };
    // Returns false so that both status checks can leave with a single return statement.
    const auto naoAutorizada = [&] {
        MostraMensagem(QStringLiteral("Nota Fiscal não autorizada, não é possivel cancelar"),
                       MessageKind::Information);
        commit = false;
        encerra();
        return false;
    };
    try {
        ConfiguraComponenteNFe(nfe, modelo, conexao);
        // Kept for after the call: it decides whether stock moves and is passed on with the
        // event's XML.
        producao = nfe.Configuracoes.WebServices.Ambiente == TfscTipoAmbiente::taProducao;
        shared::SincronizaGeradorCCe();
        {
            // A transaction of its own, closed at the end of the block, so this read leaves
            // nothing open during the question that follows.
            Transaction leitura(conexao, platform::db::TransactionOptions::readOnlyCommitted());
            doc = LeDocumentoNFe(conexao, leitura, id, modelo);
        }
        // This early check spares the user the question when the document is not at status 100. It
        // does not replace the check made under the lock.
        if (doc.status != QLatin1String("100"))
            return naoAutorizada();
        QString texto = justificativa;
        // A text of blanks counts as empty and is asked for. If the question is dismissed the text
        // is cleared, so it has size 0 and ends in the length message below.
        if (texto.trimmed().isEmpty() &&
            !PerguntaTextoNFe(
                texto, QStringLiteral("Justificativa"),
                QStringLiteral("Informe a justificativa para o cancelamento desta Nota Fiscal.\r(mínimo "
                               "15 caracteres)")))
            texto.clear();
        if (texto.size() < 15 || texto.size() > 255) {
            MostraMensagem(
                QStringLiteral("A Justificativa deve possuir no mínimo 15 e no máximo 255 caracteres."),
                MessageKind::Warning);
            commit = false;
            encerra();
            return false;
        }
        // A second station cancelling the same document finds it held and sends nothing; one that comes
        // after the first reads the document as the first left it.
        trava = std::make_unique<TTravaEmissaoNFe>(conexao, id);
        if (!trava->obtida()) {
            MostraMensagem(MensagemEmissaoEmAndamento(), MessageKind::Information);
            commit = false;
            encerra();
            return false;
        }
        {
            // Read again because the status may have changed between the first read and the lock.
            // The rest of the routine uses this copy.
            Transaction leitura(conexao, platform::db::TransactionOptions::readOnlyCommitted());
            doc = LeDocumentoNFe(conexao, leitura, id, modelo);
        }
        if (doc.status != QLatin1String("100"))
            return naoAutorizada();
        // Once the authority accepts, the store's books must record the cancellation: what the sale gave
        // the customer and already spent refuses it before anything is sent.
        if (doc.venda) {
            // Applies to sales only. A non-empty answer is the reason for refusing and is shown as
            // it stands.
            const QString usado = shared::RecusaCancelamentoPorCreditoUsado(conexao, doc.id);
            if (!usado.isEmpty()) {
                MostraMensagem(usado, MessageKind::Warning);
                commit = false;
                encerra();
                return false;
            }
        }
        t.start();

        const QString chave = shared::ApenasNumeros(doc.chave);
        // One generated number serves twice: it feeds the lot number sent to the authority and
        // becomes ID_CANCELA of the stored row.
        const qint64 valor = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFE_CCE_ID"), 1);
        const QString lote = LoteEventoNFe(valor, QDate::currentDate());
        // With no stored event the sequence is 1, with two it is 3. The count is taken while the
        // lock is held, so another cancellation under the same lock cannot get the same number.
        const int sequencia = eventosGravados(conexao, t, doc.idRegistro) + 1;
        // Empties the list so that the event added next is its only one; the answer is read from
        // the front of the list after the call.
        nfe.EventoNFe.Evento.clear();
        TInfEvento &ev = nfe.EventoNFe.New().InfEvento;
        ev.chNFe = chave;
        // The access key begins with the two-digit state code, so a key starting with 35 gives 35.
        ev.setcOrgao(chave.left(2).toInt());
        ev.CNPJ = DocumentoEmitenteEvento(chave, cnpjEmitente(conexao, t));
        ev.dhEvento = platform::TDateTime::now();
        ev.tpEvento = TfscTpEvento::teCancelamento;
        ev.nSeqEvento = sequencia;
        ev.versaoEvento = QStringLiteral("1.00");
        // The event carries the normalised text, while the row in TB_NFE_CANC keeps the one the
        // user gave.
        ev.detEvento.xJust = shared::TiraCaracteresEspeciais(texto);
        ev.detEvento.nProt = doc.protocolo;
        nfe.EnviarEvento(lote.toLongLong());

        const TInfEventoCollectionItem &item = nfe.EventoNFe.Evento.front();
        const TRetInfEvento &r = item.RetInfEvento;
        xmlEvento = r.XML;
        // Other codes count as not accepted: nothing is written to the tables and the function
        // returns false, after showing the reason when the code is above zero.
        aceito = r.cStat == 135 || r.cStat == 155;
        if (aceito) {
            // Errors are caught here and not passed on, because the authority has already
            // accepted. They turn the commit into a rollback of all three writes, and resultado
            // still becomes true.
            try {
                Query i(conexao,
                        QStringLiteral(
                            "insert into TB_NFE_CANC (ID_CANCELA, ID_LOTE, DH_EV, NSEQEVENTO, PROTOCOLO, "
                            "STATUS, STATUS_DES, DH_AUT, JUSTIFICATIVA, ID_REGISTRO) values (:ID_CANCELA, "
                            ":ID_LOTE, :DH_EV, :NSEQEVENTO, :PROTOCOLO, :STATUS, :STATUS_DES, :DH_AUT, "
                            ":JUSTIFICATIVA, :ID_REGISTRO)"),
                        &t);
                i.param(QStringLiteral("ID_CANCELA")).setInteger(valor);
                i.param(QStringLiteral("ID_LOTE")).setString(lote);
                // Drops the fraction of a second: 14:03:27.845 is stored as 14:03:27. The
                // authority's time gets the same treatment below.
                QDateTime dh = ev.dhEvento.toDateTime();
                dh.setTime(QTime(dh.time().hour(), dh.time().minute(), dh.time().second()));
                i.param(QStringLiteral("DH_EV")).setDateTime(dh);
                i.param(QStringLiteral("NSEQEVENTO")).setInteger(sequencia);
                i.param(QStringLiteral("PROTOCOLO")).setString(r.nProt);
                i.param(QStringLiteral("STATUS")).setString(QString::number(r.cStat));
                i.param(QStringLiteral("STATUS_DES")).setString(r.xMotivo.left(255));
                QDateTime aut = r.dhRegEvento.toDateTime();
                aut.setTime(QTime(aut.time().hour(), aut.time().minute(), aut.time().second()));
                i.param(QStringLiteral("DH_AUT")).setDateTime(aut);
                i.param(QStringLiteral("JUSTIFICATIVA")).setString(texto);
                i.param(QStringLiteral("ID_REGISTRO")).setInteger(doc.idRegistro);
                i.execute();
                if (producao)
                    MovimentaEstoqueNFe(doc, false, t);
                // The row is found by the key exactly as it was read from the database, not by the
                // digits-only form sent in the event. STATUS stops being 100 here, so a later
                // attempt to cancel is turned away by the status check.
                Query u(conexao,
                        QStringLiteral(
                            "update TB_NFE set STATUS = :STATUS, STATUS_DES = :STATUS_DES, PROTOCOLO = "
                            ":PROTOCOLO where ID_NFE = :CHAVE"),
                        &t);
                u.param(QStringLiteral("STATUS")).setString(QString::number(r.cStat));
                u.param(QStringLiteral("STATUS_DES"))
                    .setString((r.xMotivo + QStringLiteral(" - ") + r.xEvento).left(150));
                u.param(QStringLiteral("PROTOCOLO")).setString(r.nProt);
                u.param(QStringLiteral("CHAVE")).setString(doc.chave);
                u.execute();
            } catch (const std::exception &) {
                commit = false;
                gravou = false;
            }
            resultado = true;
        }
        if (r.cStat > 0) {
            MostraMensagem(QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo,
                           MessageKind::Information);
            if (r.xMotivo.contains(QStringLiteral("maior que a data do processamento")))
                OrientaComArtigo(r.xMotivo, 483, QString());
        }
    } catch (...) {
        // Errors of the call reach the caller once what was done is closed.
        encerra();
        // The writes made through t all sit in the inner block, which clears commit on an error.
        // An exception from the call itself therefore closes a transaction that has only read.
        throw;
    }
    encerra();
    if (aceito && !gravou) {
        // The authority cancelled the document: the database is brought in line by the situation query.
        MostraMensagem(
            QStringLiteral("O cancelamento foi aceito pela Sefaz, mas não foi possível gravá-lo no banco "
                           "de dados.\rUtilize a consulta da Nota Fiscal para atualizar a situação."),
            MessageKind::Information);
        return resultado;
    }
    // Handed over only after the commit and the release of the lock. The test is on commit, which
    // a refusal by the authority leaves true.
    if (commit && !xmlEvento.isEmpty())
        EnviaXmlArquivo(xmlEvento, doc.chave, id, producao);
    if (aceito) {
        // From here on the work is outside t and outside the try block, so an exception goes
        // straight to the caller with the cancellation already stored. idCompra stays 0 for a
        // sale.
        int idCompra = 0;
        if (!doc.venda) {
            Transaction l(conexao, platform::db::TransactionOptions::readOnlyCommitted());
            idCompra = LocalizaCompraDaNFe(conexao, l, doc.numero, doc.modelo, doc.serie, doc.idCliente);
        }
        // The order depends on the kind of document. A sale has its records updated before the
        // invoice is cancelled; otherwise the purchase is located first, the invoice cancelled,
        // and the records updated with the id found earlier.
        if (doc.venda)
            AtualizaRegistrosNFe(conexao, doc, false);
        CancelaDocumentoDaNFe(conexao, doc);
        if (!doc.venda)
            AtualizaRegistrosNFe(conexao, doc, false, idCompra);
    }
    return resultado;
}

} // namespace tavil::fiscal
