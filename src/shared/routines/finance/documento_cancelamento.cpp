/*
 * Collects and checks what is needed to cancel a sale or purchase document, and marks the document
 * cancelled. The caller sets the id and the sale flag first, because they choose the table and key
 * of every lookup. PreparaDocumento then fills the rest of the structure in a read-only
 * transaction of its own, refuses what may not be cancelled and asks the user where needed.
 * MarcaCancelada runs later in the caller's transaction and tests the status again, since the
 * document may have changed in between. Steps that must stop the cancellation do so by throwing
 * FalhaCancelamento through Para or ParaComAviso.
 */
#include "shared/routines/finance/documento_cancelamento.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/document_number_texts.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payment_forms.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::shared::cancelamento {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Must agree with chaveDe: the two names go together into the SQL text, while the id is bound as a
// parameter.
QString tabelaDe(bool venda)
{
    return venda ? QStringLiteral("TB_NFVENDA") : QStringLiteral("TB_NFCOMPRA");
}

QString chaveDe(bool venda)
{
    return venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA");
}

// The document while it is not cancelled; false when none.
bool leDocumento(Connection &c, Transaction &t, DocumentoCancelamento &d, const QString &modeloCupom)
{
    // A null STATUS is read as empty, because comparing null with 'C' would not be true and would
    // hide a live document. Purchases select a literal 0 as the customer, so both kinds return the
    // same seven columns.
    Query q(c,
            QStringLiteral("select D.NF_NUMERO, D.NF_SERIE, D.NF_MODELO, D.ID_FMAPGTO, D.DT_EMISSAO, N.CFOP, "
                           "%3 as ID_CLIENTE from %1 D left join TB_NAT_OPERACAO N on N.ID_NATOPE = "
                           "D.ID_NATOPE where D.%2 = :ID and coalesce(D.STATUS, '') <> 'C'")
                .arg(tabelaDe(d.venda), chaveDe(d.venda),
                     d.venda ? QStringLiteral("D.ID_CLIENTE") : QStringLiteral("0")),
            &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    q.open();
    if (q.eof())
        return false;
    d.modelo = q.field(2).asString().trimmed();
    d.cupomGerencial = d.modelo == modeloCupom;
    // A till document of this model is identified by its key, not by NF_NUMERO; the texts built
    // from the number later depend on that.
    d.numero = d.cupomGerencial ? d.id : q.field(0).asInteger();
    d.serie = q.field(1).asString().trimmed();
    d.formaPagamento = q.field(3).isNull() ? 0 : q.field(3).asInteger();
    d.emissao = q.field(4).isNull() ? QDate() : q.field(4).asDate();
    d.cfopNatureza = q.field(5).asString().trimmed();
    d.idCliente = q.field(6).isNull() ? 0 : q.field(6).asInteger();
    // The three values are filled in one pass, so a percent sign in the series is not taken for
    // another placeholder. Number 123, series 1 and model 55 give "123/1/55", without padding.
    d.numeroSerieModelo = QStringLiteral("%1/%2/%3").arg(QString::number(d.numero), d.serie, d.modelo);
    return true;
}

// The payment split of a point-of-sale sale and the state of its register movement.
void lePagamentos(Connection &c, Transaction &t, DocumentoCancelamento &d)
{
    // Amounts are summed per payment form and added to the totals the structure already holds, so
    // those must start at zero. The outer join keeps payments whose form is not registered.
    Query q(c,
            QStringLiteral("select P.ID_FMANFCE, F.ID_NFCE, F.DESCRICAO, sum(coalesce(P.VLR_PAGTO, 0)) from "
                           "TB_NFVENDA_FMAPAGTO_NFCE P left join TB_FORMA_PAGTO_NFCE F on F.ID_FMANFCE = "
                           "P.ID_FMANFCE where P.ID_NFVENDA = :ID group by 1, 2, 3"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    for (q.open(); !q.eof(); q.next()) {
        const int codigo = q.field(0).isNull() ? 0 : q.field(0).asInteger();
        const Currency valor = q.field(3).asCurrency();
        // what went into the register's drawer, by the rule the recording posted it with; the other
        // payments at sight were recorded through receivables of the sale
        const bool gaveta = PagamentoEntraNaGaveta(codigo, q.field(1).asString(), q.field(2).asString());
        // The drawer total is kept apart from the split below, and one payment can count in both:
        // 50.00 of a form handled by the default branch that enters the drawer adds 50.00 to
        // dinheiro and to vista. Had it not entered the drawer, it would add to vista alone and
        // set pagamentoReceber.
        if (valor > Currency() && gaveta)
            d.dinheiro += valor;
        switch (codigo) {
        case 5:
            d.prazo += valor;
            break;
        case 3:
            d.credito += valor;
            break;
        case 4:
            d.debito += valor;
            break;
        // These two codes add to none of the four split totals, though the drawer test above still
        // applies to them.
        case 10:
        case 11:
            break;
        default:
            d.vista += valor;
            if (!gaveta && valor > Currency())
                d.pagamentoReceber = true;
        }
    }
    Query r(c,
            QStringLiteral("select first 1 M.ID_PDV_MOV, M.DT_HR_FECHAMENTO from TB_PDV_VENDA V left join "
                           "TB_PDV_MOV M on M.ID_PDV_MOV = V.ID_PDV_MOV where V.ID_NFVENDA = :ID"),
            &t);
    r.param(QStringLiteral("ID")).setInteger(d.id);
    r.open();
    // D means the sale has no till row, N that its register movement has no closing time, and S
    // that the movement is closed. A till row whose movement is not found also gives N, as the
    // outer join returns null.
    if (r.eof())
        d.caixa = QLatin1Char('D');
    else
        d.caixa = r.field(1).isNull() ? QLatin1Char('N') : QLatin1Char('S');
}

// A serial of the purchase already sold refuses the cancellation.
bool compraTemSerialVendido(Connection &c, Transaction &t, int idCompra)
{
    Query q(c,
            QStringLiteral("select first 1 1 from TB_NFC_SERIAL NS join TB_NFC_ITEM I on I.ID_NFCITEM = "
                           "NS.ID_NFCITEM join TB_EST_SERIAL S on S.ID_SERIAL = NS.ID_SERIAL where "
                           "I.ID_NFCOMPRA = :ID and S.STATUS = 'V'"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idCompra);
    q.open();
    return !q.eof();
}

// Whether the nature's CFOP is a return (DEV_RET "S").
bool cfopDeDevolucao(Connection &c, Transaction &t, const QString &cfop)
{
    // The nature is outer-joined when the document is read, so a document without one arrives here
    // with an empty CFOP and counts as no return.
    if (cfop.isEmpty())
        return false;
    Query q(c, QStringLiteral("select DEV_RET from TB_CFOP_SIS where CFOP = :CFOP"), &t);
    q.param(QStringLiteral("CFOP")).setString(cfop);
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
}

// The sales whose items this purchase took back, each once even when several of its items came
// from the same sale, in ascending key order. ID_ITEM is matched to a sale item only on rows of
// type V.
std::vector<int> vendasDevolvidasPelaCompra(Connection &c, Transaction &t, int idCompra)
{
    std::vector<int> vendas;
    Query q(
        c,
        QStringLiteral("select distinct V.ID_NFVENDA from TB_NFC_ITEM_DEVOLUCAO DV join TB_NFC_ITEM I on "
                       "I.ID_NFCITEM = DV.ID_NFCITEM join TB_NFV_ITEM V on V.ID_NFVITEM = DV.ID_ITEM where "
                       "I.ID_NFCOMPRA = :ID and DV.TIPO_DOCTO = 'V' order by V.ID_NFVENDA"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idCompra);
    for (q.open(); !q.eof(); q.next())
        vendas.push_back(q.field(0).asInteger());
    return vendas;
}

} // namespace

// Never returns: control goes to whoever catches FalhaCancelamento.
void Para(const QString &mensagem)
{
    throw FalhaCancelamento{mensagem};
}

void ParaComAviso(const QString &mensagem)
{
    throw FalhaCancelamento{mensagem, platform::MessageKind::Warning};
}

// Pads a numeric model to two digits and leaves other text trimmed: "1" gives "01", "55" stays
// "55" and "NS" stays "NS".
QString DigitosOuTexto(const QString &modelo)
{
    bool numero = false;
    const int valor = modelo.trimmed().toInt(&numero);
    return numero ? QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')) : modelo.trimmed();
}

// Text that is not wholly a number, empty text included, gives 0 instead of an error.
int InteiroOuZero(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

QString CodigoDocumento(const DocumentoCancelamento &d, const QString &origem)
{
    // A converted document is coded by its key under model GR and series 1, whatever number, model
    // and series it now carries.
    if (d.convertida)
        return MontaDocumentoTitulo(d.id, QStringLiteral("GR"), QStringLiteral("1"), origem);
    return MontaDocumentoTitulo(d.numero, d.modelo, d.serie, origem);
}

// False means the cancellation must not go on: the document was not found or is already cancelled,
// a rule refused it, or the user did not confirm. The flag silences only the not-found notice; the
// other messages and the question appear either way.
bool PreparaDocumento(Connection &c, DocumentoCancelamento &d, bool mensagens)
{
    // Only one model counts as the till's own document at a time, chosen by the setting.
    const QString modeloCupom = DocumentosGRAtivos() ? QStringLiteral("GR") : QStringLiteral("77");
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    if (!leDocumento(c, t, d, modeloCupom)) {
        if (mensagens)
            MostraMensagem(kNaoEncontrada, MessageKind::Information);
        return false;
    }
    if (d.venda) {
        d.convertida = NotaConvertidaDeCupom(c, d.id);
        // The conversion has to be looked up first, because a converted sale counts as point of
        // sale whatever its model, and only those have their payments read.
        d.pontoDeVenda = d.modelo == QLatin1String("65") || d.modelo == QLatin1String("59") ||
                         d.cupomGerencial || d.convertida;
        if (d.pontoDeVenda)
            lePagamentos(c, t, d);
        // NS and GR keep the series as text. Other models need numbers: 123, series "1", model
        // "65" gives "000000123/001/65", and a series that is not a number appears as 000.
        if (d.modelo == QLatin1String("NS") || d.modelo == QLatin1String("GR"))
            d.textoDocumento = FormataNumeroSerieDocumento(d.numero, d.serie, true, d.modelo);
        else
            d.textoDocumento =
                FormataNumeroSerieModelo(d.numero, InteiroOuZero(d.serie), true, InteiroOuZero(d.modelo));
        static const QStringList semMes = {QStringLiteral("55"), QStringLiteral("NS"), QStringLiteral("77"),
                                           QStringLiteral("GR"), QStringLiteral("1"),  QStringLiteral("65"),
                                           QStringLiteral("59")};
        // Models outside the list can be cancelled only in the calendar month of issue, by the
        // server's date: one issued on 31 May is refused on 1 June. A missing issue date is
        // refused too.
        if (!semMes.contains(d.modelo)) {
            const QDate hoje = DataHoraServidor(&c, QLatin1Char('D')).date();
            if (!d.emissao.isValid() || d.emissao.month() != hoje.month() ||
                d.emissao.year() != hoje.year()) {
                MostraMensagem(
                    QStringLiteral("Não é possível cancelar nota fiscal de mês diferente do atual."),
                    MessageKind::Information);
                return false;
            }
        }
    } else {
        d.textoDocumento = FormataNumeroSerieDocumento(d.numero, d.serie, true, d.modelo);
        if (compraTemSerialVendido(c, t, d.id)) {
            MostraMensagem(
                QStringLiteral("Os seriais registrados para essa nota fiscal já possuem lançamentos de "
                               "venda. \rNão será permitido o cancelamento."),
                MessageKind::Information);
            return false;
        }
        if (cfopDeDevolucao(c, t, d.cfopNatureza))
            d.vendasDevolvidas = vendasDevolvidasPelaCompra(c, t, d.id);
        d.idNotaEspelho = LocalizaNotaVendaDaCompra(d.id, &c);
    }
    // Ends the read transaction before the question, so it is not held open while the user
    // decides.
    t.commit();

    static const QStringList semConfirmacao = {QStringLiteral("55"), QStringLiteral("65"),
                                               QStringLiteral("NS"), QStringLiteral("59"),
                                               QStringLiteral("77"), QStringLiteral("GR")};
    // A sale of model 55 goes ahead without a question, while one of model 1 asks. A purchase of
    // model 55 asks only when no mirror sale was found, that is, when idNotaEspelho is 0.
    const bool pergunta = !semConfirmacao.contains(d.modelo) || (!d.venda && d.idNotaEspelho == 0);
    if (pergunta &&
        CaixaMensagem(QStringLiteral("Confirma o cancelamento da nota fiscal %1?").arg(d.numeroSerieModelo),
                      QStringLiteral("Exclusão de NF"),
                      platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
        return false;
    return true;
}

bool MarcaCancelada(Transaction &t, const DocumentoCancelamento &d)
{
    // The status test inside the update makes the change happen once: if the document is already
    // cancelled no row matches and the answer is false, which tells the caller not to undo its
    // effects again.
    Query u(t.connection(),
            QStringLiteral("update %1 set STATUS = :STATUS where %2 = :ID_NF and coalesce(STATUS, '') <> 'C'")
                .arg(tabelaDe(d.venda), chaveDe(d.venda)),
            &t);
    u.param(QStringLiteral("STATUS")).setString(QStringLiteral("C"));
    u.param(QStringLiteral("ID_NF")).setInteger(d.id);
    u.execute();
    return u.rowsAffected() > 0;
}

// Looks in a transaction of its own, so it sees only committed changes. An id with no row also
// answers true, and a database error answers false, so false does not prove that the document is
// still open.
bool JaCancelada(Connection &c, const DocumentoCancelamento &d)
{
    try {
        Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        Query q(c,
                QStringLiteral("select 1 from %1 where %2 = :ID and coalesce(STATUS, '') <> 'C'")
                    .arg(tabelaDe(d.venda), chaveDe(d.venda)),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        q.open();
        return q.eof();
    } catch (const DbError &) {
        return false;
    }
}

} // namespace tavil::shared::cancelamento
