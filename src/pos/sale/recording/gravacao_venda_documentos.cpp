// The documents a sale came from, marked once it is recorded: sale orders and service orders delivered,
// restaurant tabs freed, delivery pre-sales closed, prescriptions imported, deleted pre-sale items
// cancelled, a consignment linked to the sale or a partial consignment return finished. Every value is
// bound; the tab release and the two consignment steps run under savepoints, and a failure there leaves
// nothing of its step, shows its message and the recording goes on.
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/sale/recording/gravacao_venda_impl.h"
#include "pos/station/pos_routines.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/receivable_codes.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::DbError;
using platform::db::Query;

// A step whose failure is shown and leaves nothing of it, the recording going on; a lost server is no
// such failure and ends the recording.
void TGravacaoVenda::Impl::sobSavepoint(const QString &nome, const QString &mensagem,
                                        const std::function<void()> &passo)
{
    // Set before the try, so a failure to open the savepoint itself goes straight up to the caller
    // instead of ending in a rollback to a savepoint that does not exist.
    t.setSavepoint(nome);
    try {
        passo();
        // Released inside the try: an error raised by the release counts as a failure of the step,
        // which is then rolled back and reported like the rest.
        t.releaseSavepoint(nome);
        return;
    } catch (const DbError &e) {
        // Rethrown before the rollback below, which would need the very connection that was lost.
        if (e.isLostConnection())
            throw;
    } catch (const EGravacaoVenda &) {
    }
    // Reached after an ordinary database error or an EGravacaoVenda; an exception of another type
    // passes through with neither rollback nor notice. Only the fixed message of the step is
    // shown, the text of the exception is dropped.
    t.rollbackToSavepoint(nome);
    f.aviso(mensagem);
}

// Runs in the recording's transaction. Only the tab release is shielded by a savepoint, so an
// exception from one of the other updates leaves the method at once and the stage at the end is
// not reported.
void TGravacaoVenda::Impl::AtualizaStatusDocumentosImportados()
{
    const TDocumentosImportadosVenda &importados = f.Aberta.importados;
    for (const TDocumentoImportadoVenda &pedido : importados.pedidos) {
        Executa(t,
                QStringLiteral("update TB_PEDIDO_VENDA set ID_STATUS = :ID_STATUS, ENTREGA = :ENTREGA where "
                               "ID_PEDIDO = :ID_PEDIDO "),
                [&](Query &q) {
                    q.param(QStringLiteral("ID_STATUS")).setInteger(9);
                    q.param(QStringLiteral("ENTREGA")).setString(QStringLiteral("S"));
                    q.param(QStringLiteral("ID_PEDIDO")).setInteger(pedido.id);
                });
    }

    // The status and import mark chosen for one service order stay for those after it, as they always did.
    int status = 9;
    // An order is written with status 9 and mark T unless the checks below pick 12 and P. The list
    // order matters: if the second of three orders is the first to get 12 and P, the first is
    // written with 9 and T and the third with 12 and P.
    QString importado = QStringLiteral("T");
    for (const TDocumentoImportadoVenda &ordem : importados.ordensServico) {
        const qint64 os = ordem.id;
        // Without UsaNFSe neither lookup runs and every order keeps 9 and T.
        if (f.UsaNFSe) {
            Query q(f.m_conexao, QStringLiteral("select IMPORTADO from TB_OS where ID_OS = :ID"), &t);
            q.param(QStringLiteral("ID")).setInteger(os);
            q.open();
            // A missing row, a null and a text of blanks all count as an order with no import mark
            // yet; an order that already carries one skips the item lookup.
            const bool vazio = q.eof() || q.field(0).asString().trimmed().isEmpty();
            q.close();
            // The item lookup needs both an unmarked order and a document type other than NFCE.
            // One item with P_S = 'S' is enough to choose P and 12, hence the select of a single
            // row.
            if (vazio && f.m_tipoCFe != QStringLiteral("NFCE")) {
                Query s(
                    f.m_conexao,
                    QStringLiteral("select first 1 1 from V_OS_ITEM v where v.P_S = 'S' and v.ID_OS = :ID"),
                    &t);
                s.param(QStringLiteral("ID")).setInteger(os);
                s.open();
                if (!s.eof()) {
                    importado = QStringLiteral("P");
                    status = 12;
                }
            }
        }
        Executa(t,
                QStringLiteral(
                    "update TB_OS set ID_STATUS = :ID_STATUS, ENTREGA = :ENTREGA, IMPORTADO = :IMPORTADO "
                    "where ID_OS = :ID_OS "),
                [&](Query &q) {
                    q.param(QStringLiteral("ID_STATUS")).setInteger(status);
                    q.param(QStringLiteral("ENTREGA")).setString(QStringLiteral("S"));
                    q.param(QStringLiteral("IMPORTADO")).setString(importado);
                    q.param(QStringLiteral("ID_OS")).setInteger(os);
                });
    }

    for (const TPreVendaImportadaVenda &preVenda : importados.preVendas) {
        const qint64 pv = preVenda.id;
        const QString tipo = preVenda.tipo.trimmed();
        // Type P goes to the delivery table; all other types, a blank one included, are treated as
        // tabs to be freed.
        if (tipo != QStringLiteral("P")) {
            const qint64 cartao = preVenda.idCartao;
            // One savepoint for each pre-sale: a tab that fails is undone alone and the loop goes
            // on with the next. The name can be used again because the former step has already
            // been released or rolled back.
            sobSavepoint(
                QStringLiteral("MESA"), QStringLiteral("Encontramos problemas ao finalizar a mesa."), [&] {
                    // The tab is dissociated only when the type is known, the pre-sale id is
                    // positive and the check answers exactly 1; otherwise the step goes straight
                    // to the update. All calls take the same transaction, so the savepoint covers
                    // them together.
                    if (!tipo.isEmpty() && pv > 0 &&
                        tVerificacoesBrasc::verificaComandasAssociadas(f.m_conexao, int(cartao), &t) == 1)
                        tVerificacoesBrasc::desassociarComanda(f.m_conexao, int(cartao), QStringLiteral("M"),
                                                               &t);
                    // The TIPO filter is added only for a known type. With a blank type the update
                    // frees the rows of this pre-sale whatever their TIPO.
                    Executa(t,
                            QStringLiteral(
                                "update TB_PREVENDA_CARTAO set ID_PREVENDA = null, HORA_MOVIMENTO = null, "
                                "STATUS = :STATUS where ID_PREVENDA = :ID_PREVENDA") +
                                (tipo.isEmpty() ? QString() : QStringLiteral(" and TIPO = :TIPO")),
                            [&](Query &q) {
                                q.param(QStringLiteral("STATUS")).setString(QStringLiteral("L"));
                                q.param(QStringLiteral("ID_PREVENDA")).setInteger(pv);
                                // Must follow the same condition as the filter in the SQL text,
                                // since TIPO is a parameter of the statement only when that filter
                                // was added.
                                if (!tipo.isEmpty())
                                    q.param(QStringLiteral("TIPO")).setString(tipo);
                            });
                });
        } else if (pv > 0) {
            Executa(t, QStringLiteral("update TB_PREVENDA_ENTREGA set STATUS = :S where ID_PREVENDA = :ID"),
                    [&](Query &q) {
                        q.param(QStringLiteral("S")).setString(QStringLiteral("9"));
                        q.param(QStringLiteral("ID")).setInteger(pv);
                    });
        }
    }

    for (const TReceitaImportadaVenda &r : importados.receitas) {
        const qint64 receita = r.id;
        // An id of zero or less names no prescription to mark; the entry is passed over and the
        // loop goes on.
        if (receita <= 0)
            continue;
        Executa(t,
                QStringLiteral(
                    "update TB_OTICARECEITA set IMPORTADO = 'S', ID_SITUACAO = :S, ID_DOC_IMPORTADO = :V "
                    "where ID_OTICARECEITA = :R"),
                [&](Query &q) {
                    q.param(QStringLiteral("S")).setString(QStringLiteral("5"));
                    // This id is the member of Impl, not the prescription's, which is held in
                    // receita; the stage below is reported with the same value.
                    q.param(QStringLiteral("V")).setInteger(id);
                    q.param(QStringLiteral("R")).setInteger(receita);
                });
    }
    // Reported once all the lists were gone through, even when they were empty.
    f.etapa(TEtapaGravacaoVenda::DocumentosImportados, id);
}

void TGravacaoVenda::Impl::MarcaItensPreVendaExcluidos()
{
    for (const int item : f.Aberta.importados.itensPreVendaExcluidos) {
        // Entries of zero or less are skipped, so no update is sent for them.
        if (item <= 0)
            continue;
        Executa(t, QStringLiteral("update TB_PREVENDA_ITEM set ITEM_CANCEL = :C where ID_ITEMPREV = :I"),
                [&](Query &q) {
                    q.param(QStringLiteral("C")).setString(QStringLiteral("S"));
                    q.param(QStringLiteral("I")).setInteger(item);
                });
    }
}

// A consigned order settled by this sale: its consignment row points at the sale.
void TGravacaoVenda::Impl::VinculaNFCeConsignado(int idVenda)
{
    sobSavepoint(
        QStringLiteral("CONSIGNADO"),
        QStringLiteral("Não foi possível gravar os dados.\r\rTabela TB_CONSIGNADO."), [&] {
            Executa(t, QStringLiteral("update TB_CONSIGNADO set ID_NFCE = :ID_NFCE where ID_PED_VENDA = :P"),
                    [&](Query &q) {
                        q.param(QStringLiteral("ID_NFCE")).setInteger(idVenda);
                        // The order comes from the sale object, not from an argument, so
                        // iID_PEDVenda_Consignado must be set before this is called.
                        q.param(QStringLiteral("P")).setInteger(f.iID_PEDVenda_Consignado);
                    });
        });
}

// The sale of the goods a customer kept from a partial consignment return: the consignment is closed ("T",
// unless it was re-instaled), the return points at the sale and the receipts of the kept goods' receivable
// are undone (the sale takes its place).
void TGravacaoVenda::Impl::FinalizaDevolucaoConsignado(int idPedido, int idVenda)
{
    sobSavepoint(
        QStringLiteral("DEVOL_CONSIGNADO"), QStringLiteral("Erro ao verificar pedido consignado pendente."),
        [&] {
            Query r(f.m_conexao,
                    QStringLiteral("select ID_PEDVENDA_ORIGEM, ID_CTAREC from TB_CONSIGNADO_DEVOL_PARCIAL "
                                   "where ID_PEDVENDA_NOVO = :P"),
                    &t);
            r.param(QStringLiteral("P")).setInteger(idPedido);
            r.open();
            // No partial return produced this order, so there is nothing to finish. Returning
            // leaves only the lambda: sobSavepoint sees a success and releases the savepoint.
            if (r.eof())
                return;
            // Both columns may be null and are then read as 0, so the lookups below still get a
            // value to bind.
            const qint64 origem = r.field(0).isNull() ? 0 : r.field(0).asInteger();
            const qint64 conta = r.field(1).isNull() ? 0 : r.field(1).asInteger();
            r.close();

            Query c(f.m_conexao,
                    QStringLiteral("select ID_PED_VENDA from TB_CONSIGNADO where ID_PED_VENDA = :O"), &t);
            c.param(QStringLiteral("O")).setInteger(origem);
            c.open();
            // Guards only the two updates that follow. When the original order has no consignment
            // row they are skipped, but the receipts are still looked for.
            const bool consignado = !c.eof();
            c.close();
            if (consignado) {
                Executa(t,
                        QStringLiteral("update TB_CONSIGNADO set STATUS_DEVOLUCAO = 'T' where "
                                       "STATUS_DEVOLUCAO <> 'R' and ID_PED_VENDA = :O"),
                        [&](Query &q) { q.param(QStringLiteral("O")).setInteger(origem); });
                Executa(t,
                        QStringLiteral("update TB_CONSIGNADO_DEVOL_PARCIAL set ID_NFCE = :V where "
                                       "ID_PEDVENDA_ORIGEM = :O"),
                        [&](Query &q) {
                            q.param(QStringLiteral("V")).setInteger(idVenda);
                            q.param(QStringLiteral("O")).setInteger(origem);
                        });
            }

            // Cut to 17 characters and used as a prefix: the search finds any receivable whose
            // INV_REFERENCIA begins with it, a longer reference included.
            const QString referencia = shared::ReferenciaPendenciaConsignado(
                                           int(conta), shared::DocumentoPendenciaConsignado(idPedido))
                                           .left(17);
            Query e(f.m_conexao,
                    QStringLiteral(
                        "select first 1 1 from TB_CONTA_RECEBER where INV_REFERENCIA starting with :R"),
                    &t);
            e.param(QStringLiteral("R")).setString(referencia);
            e.open();
            const bool recebiveis = !e.eof();
            e.close();
            // Having no receivable is a normal case and ends the step well. A refused undo is
            // turned into an exception so that sobSavepoint also takes back the consignment
            // updates made above.
            if (recebiveis && !shared::EstornaRecebimentosDaNota(t, referencia, false, true, 0))
                throw EGravacaoVenda(QStringLiteral("Erro ao verificar pedido consignado pendente."));
        });
}

// Gives each positive id once, in the order of first appearance: entries 7, 0, 7, 9 give 7, 9.
QList<int> TGravacaoVenda::PreVendasImportadas() const
{
    QList<int> ids;
    for (const TPreVendaImportadaVenda &p : Aberta.importados.preVendas)
        if (p.id > 0 && !ids.contains(p.id))
            ids << p.id;
    return ids;
}

// After GravaNFCe, on the new tab control: the pre-sales closed, in the recording transaction.
void TGravacaoVenda::AtualizaStatusPreVenda()
{
    platform::db::Transaction &t = transacaoAberta();
    // Goes over the list as it stands, not over PreVendasImportadas: an id present twice is set to
    // 'E' twice, with the same result.
    for (const TPreVendaImportadaVenda &p : Aberta.importados.preVendas)
        Executa(t, QStringLiteral("update TB_PREVENDA set STATUS = 'E' where ID_PREVENDA = :ID"),
                [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(p.id); });
}

} // namespace tavil::pos
