/*
 * Supports the posting of receipts with its side records and look-ups: card brand, consignment
 * status, imported files and the notice of a rental's last instalment. The functions that take a
 * Transaction write inside it and leave commit and rollback to the caller, so their rows stand or
 * fall with the caller's other work. Those that take a Connection read without writing.
 * AvisaUltimaParcelaLocacao looks for settlement rows, so it has to run after the settlements were
 * written.
 */
#include "backoffice/finance/receivables/posta_recebimento.h"

#include <QDateTime>
#include <QStringList>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"

// The helpers of the receiving's posting: the card brand, the imported files, the last-rental warning.
namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

void AvisaUltimaParcelaLocacao(Connection &conexao, const std::vector<int> &ids)
{
    // Without keys the statement would hold "in ()", which is not valid SQL.
    if (ids.empty())
        return;
    QStringList marcas;
    // Three keys give "in (:I0, :I1, :I2)"; the second loop has to bind the same names, with the
    // same numbering.
    for (std::size_t i = 0; i < ids.size(); ++i)
        marcas << QStringLiteral(":I%1").arg(i);
    // A rental is returned when none of its receivables lacks a settlement row. A partly settled
    // receivable has such a row and so counts as closed here. The distinct keeps a rental from
    // being announced twice when two of its receivables were received together.
    Query q(conexao,
            QStringLiteral(
                "select distinct L.ID_LOCACAO from TB_LOCACAO_CTAREC L where L.ID_CTAREC in (%1) and not "
                "exists (select 1 from TB_LOCACAO_CTAREC L2 join TB_CONTA_RECEBER R on R.ID_CTAREC = "
                "L2.ID_CTAREC left join TB_CTAREC_BAIXA B on B.ID_CTAREC = R.ID_CTAREC where "
                "L2.ID_LOCACAO = L.ID_LOCACAO and B.ID_BAIXA is null) order by L.ID_LOCACAO")
                .arg(marcas.join(QStringLiteral(", "))));
    for (std::size_t i = 0; i < ids.size(); ++i)
        q.param(QStringLiteral("I%1").arg(i)).setInteger(ids[i]);
    QStringList locacoes;
    for (q.open(); !q.eof(); q.next())
        locacoes << q.field(0).asString().trimmed();
    if (locacoes.size() == 1)
        shared::MostraMensagem(QStringLiteral("Atenção!\r\nÚltima parcela da Locação/Contrato número: ") +
                                   locacoes.front(),
                               MessageKind::Information);
    else if (locacoes.size() > 1)
        shared::MostraMensagem(QStringLiteral("Atenção!\r\nÚltima parcela das Locações/Contratos número: ") +
                                   locacoes.join(QStringLiteral(", ")),
                               MessageKind::Information);
}

void LiberaConsignacaoDevolvida(Transaction &t, int idContaReceber)
{
    // Runs a statement whose single parameter is :ID in the caller's transaction. Matching no row
    // is not an error, so a sale without a consignment passes quietly.
    const auto executa = [&t](const QString &sql, int id) {
        Query q(t.connection(), sql, &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    };
    {
        // The coalesce lets a receivable with a null kind through; a plain comparison with 'E'
        // would give unknown and drop it.
        Query venda(
            t.connection(),
            QStringLiteral("select first 1 N.ID_NFVENDA from TB_NFV_CTAREC N join TB_CONTA_RECEBER R on "
                           "R.ID_CTAREC = N.ID_CTAREC where N.ID_CTAREC = :ID and "
                           "coalesce(R.TIP_CTAREC, '') <> 'E'"),
            &t);
        venda.param(QStringLiteral("ID")).setInteger(idContaReceber);
        venda.open();
        if (!venda.eof()) {
            const int idVenda = int(venda.field(0).asInteger());
            venda.close();
            executa(QStringLiteral("update TB_CONSIGNADO set STATUS_DEVOLUCAO = 'T' where ID_NFCE = :ID"),
                    idVenda);
        }
    }
    // Looked up whatever the first step found, so a receivable of kind "E" gets this far too.
    Query parcial(
        t.connection(),
        QStringLiteral("select first 1 ID_PEDVENDA_ORIGEM, ID_PEDVENDA_NOVO from TB_CONSIGNADO_DEVOL_PARCIAL "
                       "where ID_CTAREC = :ID"),
        &t);
    parcial.param(QStringLiteral("ID")).setInteger(idContaReceber);
    parcial.open();
    if (parcial.eof())
        return;
    // Both keys are copied out before the cursor is closed, with a null column turned into 0.
    const int origem = parcial.field(0).isNull() ? 0 : int(parcial.field(0).asInteger());
    const int novo = parcial.field(1).isNull() ? 0 : int(parcial.field(1).asInteger());
    parcial.close();
    executa(QStringLiteral("update TB_CONSIGNADO set STATUS_DEVOLUCAO = 'T' where ID_PED_VENDA = :ID"),
            origem);
    executa(QStringLiteral("update TB_PEDIDO_VENDA set ID_STATUS = 2 where ID_PEDIDO = :ID"), novo);
}

void GravaBandeiraCartao(Transaction &t, int idContaReceber, const TDadosCartao &dados)
{
    Connection &c = t.connection();
    // A brand id of 0 means that the card data carries just the brand's text, which is then looked
    // up and, if not found, registered.
    int bandeira = dados.ID_Bandeira;
    if (bandeira == 0) {
        Query q(c, QStringLiteral("select first 1 ID_BANDEIRA from TB_CARTAO_BANDEIRA where DESCRICAO = :D"),
                &t);
        q.param(QStringLiteral("D")).setString(dados.Bandeira);
        q.open();
        if (!q.eof())
            bandeira = q.field(0).asInteger();
        q.close();
        if (bandeira == 0) {
            // Firebird generators work outside transaction control, so a posting that is rolled
            // back leaves a gap in the keys and not a number that could be given out twice.
            bandeira = shared::GeraNovoCodigo(c, QStringLiteral("GEN_TB_CARTAO_BANDEIRA_ID"), 1);
            Query i(c,
                    QStringLiteral("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (:I, :D)"),
                    &t);
            i.param(QStringLiteral("I")).setInteger(bandeira);
            i.param(QStringLiteral("D")).setString(dados.Bandeira.left(50));
            i.execute();
        }
    }
    // Deleting first keeps a single brand row per receivable: a second call for the same one
    // replaces the row instead of adding another.
    Query del(c, QStringLiteral("delete from TB_CTAREC_BANDEIRA where ID_CTAREC = :I"), &t);
    del.param(QStringLiteral("I")).setInteger(idContaReceber);
    del.execute();
    Query ins(
        c,
        QStringLiteral("insert into TB_CTAREC_BANDEIRA (ID_CTAREC, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, "
                       "PARCELA) values (:C, :B, :A, :N, 1)"),
        &t);
    ins.param(QStringLiteral("C")).setInteger(idContaReceber);
    ins.param(QStringLiteral("B")).setInteger(bandeira);
    // Without an administrator the parameter is left unbound, so that 0 is not written as if it
    // were a key.
    if (dados.ID_Administradora > 0)
        ins.param(QStringLiteral("A")).setInteger(dados.ID_Administradora);
    ins.param(QStringLiteral("N")).setString(dados.NumTransacao.left(32));
    ins.execute();
}

bool ArquivoJaImportado(Connection &conexao, const QString &codigo, const QDate &recebimento)
{
    // Date and code must both match; the same import code with another receipt date counts as a
    // new file.
    Query q(conexao,
            QStringLiteral("select first 1 1 from TB_CTAREC_ARQUIVOS_IMPORTADOS where DT_RECEBIMENTO = :D "
                           "and CODIGO_IMPORTACAO = :C"));
    q.param(QStringLiteral("D")).setDate(recebimento);
    q.param(QStringLiteral("C")).setString(codigo);
    q.open();
    return !q.eof();
}

bool RegistraArquivoImportado(Transaction &t, int idPortador, int idFuncionario, const QString &codigo,
                              const QDate &recebimento)
{
    // A database error is answered as false and not thrown, so the caller has to test the result
    // and decide whether to undo its transaction.
    try {
        Query q(t.connection(),
                QStringLiteral(
                    "insert into TB_CTAREC_ARQUIVOS_IMPORTADOS (DT_RECEBIMENTO, ID_PORTADOR, ID_FUNCIONARIO, "
                    "CODIGO_IMPORTACAO) values (:D, :P, :F, :C)"),
                &t);
        q.param(QStringLiteral("D")).setDate(recebimento);
        q.param(QStringLiteral("P")).setInteger(idPortador);
        q.param(QStringLiteral("F")).setInteger(idFuncionario);
        q.param(QStringLiteral("C")).setString(codigo);
        q.execute();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

QString ArquivoSemTaxaCartao(const QDateTime &quando)
{
    // Slashes and colons are not allowed in Windows file names. 05/03/2024 14:07:09 becomes
    // "NãoGravouTaxaCartão_05-03-2024 14-07-09.txt".
    QString carimbo = quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    carimbo.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    return QStringLiteral("NãoGravouTaxaCartão_") + carimbo + QStringLiteral(".txt");
}

} // namespace tavil::backoffice::contas
