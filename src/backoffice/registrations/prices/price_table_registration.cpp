/*
 * Maintains the price tables stored in TB_EST_TAB_PRECO: it lists them, checks an edited one,
 * writes it and deletes it. A save goes through ValidaTabelaPreco first and then GravaTabelaPreco,
 * which repeats none of the checks, so the caller must stop at a fault. TabelaEmUso guards two
 * paths, inactivation inside the validation and deletion inside ExcluiTabelaPreco, and shows its
 * own message in both. No state is kept between calls; everything travels in TTabelaPrecoCadastro.
 */
#include "backoffice/registrations/prices/price_table_registration.h"

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/references/referential_checks.h"

namespace tavil::backoffice {

using platform::Currency;
namespace db = platform::db;

// The position is what the database stores, so reordering or inserting items changes the meaning
// of saved rows. ValidaTabelaPreco also tests these positions as plain numbers (OPERACAO 1,
// ALTERAR 0).
QStringList ItensOperacaoTabelaPreco()
{
    return {QStringLiteral("Desconto"), QStringLiteral("Acréscimo")};
}

QStringList ItensAlterarTabelaPreco()
{
    return {QStringLiteral("Desconto do Item"), QStringLiteral("Valor Unitário do Item")};
}

namespace {
// A stored number outside the list gives an empty text instead of an invalid access, so such a row
// can still be listed.
QString ItemDe(const QStringList &itens, int indice)
{
    return indice >= 0 && indice < itens.size() ? itens[indice] : QString();
}
} // namespace

std::vector<TTabelaPrecoCadastro> ListaTabelasPreco(db::Connection &conexao)
{
    std::vector<TTabelaPrecoCadastro> r;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(
        conexao,
        QStringLiteral("select ID_TAB_PRECO as CODIGO, DESCRICAO, STATUS, VL_OPERACAO, QTD_ACIMA, OPERACAO, "
                       "ALTERAR from TB_EST_TAB_PRECO order by ID_TAB_PRECO"),
        &tr);
    for (q.open(); !q.eof(); q.next()) {
        TTabelaPrecoCadastro t;
        t.CODIGO = q.field(QStringLiteral("CODIGO")).asInteger();
        t.DESCRICAO = q.field(QStringLiteral("DESCRICAO")).asString();
        t.STATUS = q.field(QStringLiteral("STATUS")).asString();
        t.VL_OPERACAO = q.field(QStringLiteral("VL_OPERACAO")).asCurrency();
        t.QTD_ACIMA = q.field(QStringLiteral("QTD_ACIMA")).asCurrency();
        t.OPERACAO = q.field(QStringLiteral("OPERACAO")).asInteger();
        t.ALTERAR = q.field(QStringLiteral("ALTERAR")).asInteger();
        t.S_OPERACAO = ItemDe(ItensOperacaoTabelaPreco(), t.OPERACAO);
        t.S_ALTERAR = ItemDe(ItensAlterarTabelaPreco(), t.ALTERAR);
        // Whatever is not "A" shows as inactive, which matches GravaTabelaPreco writing any other
        // status as "I".
        t.S_STATUS = t.STATUS == QStringLiteral("A") ? QStringLiteral("Ativa") : QStringLiteral("Inativa");
        r.push_back(t);
    }
    return r;
}

// Returns at the first fault, so the order decides which message the user sees. The in-use check
// stays last because it shows a message itself and should run only when nothing else is wrong.
TFalhaCadastro ValidaTabelaPreco(db::Connection &conexao, const TTabelaPrecoCadastro &t,
                                 const QString &statusAnterior)
{
    if (t.DESCRICAO.trimmed().isEmpty())
        return {QStringLiteral("Informe a Descrição."), QStringLiteral("KvDBEditDescricao")};
    // Of the four combinations only 1 with 0 is refused; an increase is accepted when it alters
    // the unit value (1 with 1).
    if (t.OPERACAO == 1 && t.ALTERAR == 0)
        return {
            QStringLiteral("A operação Acréscimo não é permitida \r\nao alterar valor no Desconto do Item."),
            QStringLiteral("cbOperacao")};
    // Compares the trimmed description because GravaTabelaPreco stores it trimmed; otherwise outer
    // spaces would make a duplicate look different.
    if (!shared::ValidaValorUnico(&conexao, QStringLiteral("TB_EST_TAB_PRECO"), QStringLiteral("DESCRICAO"),
                                  t.DESCRICAO.trimmed(), QString::number(t.CODIGO),
                                  QStringLiteral("ID_TAB_PRECO")))
        return {QStringLiteral("A tabela de preços \"") + t.DESCRICAO.trimmed() +
                    QStringLiteral("\" já está cadastrada."),
                QStringLiteral("KvDBEditDescricao")};
    // Together with the next check this keeps the percentage above 0 and up to 100 inclusive, for
    // discounts and increases alike: 0 is refused, 100 passes, 100.01 is refused.
    if (t.VL_OPERACAO <= Currency())
        return {QStringLiteral("Informe o % Diferenciação."), QStringLiteral("edtVlOperacao")};
    if (t.VL_OPERACAO > Currency(100))
        return {QStringLiteral("O % Diferenciação máximo permitido é de 100%."),
                QStringLiteral("edtVlOperacao")};
    // Only the change from "A" to "I" is checked, so a new table or one already inactive skips the
    // queries. The third value sets `mostrada`, which makes the result count as a fault although
    // its message is empty.
    if (statusAnterior == QStringLiteral("A") && t.STATUS == QStringLiteral("I") &&
        TabelaEmUso(t.CODIGO, QStringLiteral("inativado")))
        return {QString(), QStringLiteral("chkAtiva"), true};
    return {};
}

// The word in `acao` does two jobs: it goes into the message and it selects the tables to search.
// Only the exact text "excluído" searches them all; any other word is handled like an
// inactivation.
bool TabelaEmUso(int codigo, const QString &acao)
{
    struct Uso
    {
        const char *tabela;
        const char *nome;
        // True for tables whose references block a deletion but not an inactivation.
        bool soExclusao;
    };
    static const Uso usos[] = {
        {"TB_CLI_TIPO_SIS", "Categorias de Cliente", false},
        {"TB_CLIENTE", "Clientes", false},
        {"TB_NFV_ITEM", "Itens da NF de Venda", true},
        {"TB_NFVENDA", "NF de Venda", true},
        {"TB_OS_ITEM", "Itens do DAV-OS", true},
        {"TB_OS", "DAV-OS", true},
        {"TB_PED_VENDA_ITEM", "Itens do DAV", true},
        {"TB_PEDIDO_VENDA", "DAV", true},
    };
    const bool exclusao = acao == QStringLiteral("excluído");
    for (const Uso &u : usos) {
        // With "inativado" only the two customer tables are searched, so documents that already
        // use the price table do not prevent its inactivation.
        if (u.soExclusao && !exclusao)
            continue;
        // Returning on the first hit keeps it to one message even when several tables refer to the
        // record.
        if (shared::TemLancamentos(QString::fromLatin1(u.tabela), QString::fromUtf8(u.nome),
                                   QStringLiteral("ID_TAB_PRECO"), QString::number(codigo), true, acao))
            return true;
    }
    return false;
}

// A CODIGO of 0 or less inserts, any other updates that row. The commit is the last database step,
// so an exception on the way leaves before anything is committed.
int GravaTabelaPreco(db::Connection &conexao, const TTabelaPrecoCadastro &t)
{
    db::Transaction tr(conexao);
    int codigo = t.CODIGO;
    db::Query q(conexao, &tr);
    if (codigo <= 0) {
        // The key is drawn before the insert so that it can be both bound and returned. Firebird
        // generators are not undone by a rollback, so a failed insert leaves a gap in the
        // numbering.
        db::Query g(conexao, QStringLiteral("select gen_id(GEN_TB_EST_TAB_PRECO_ID, 1) from RDB$DATABASE"),
                    &tr);
        g.open();
        codigo = g.field(0).asInteger();
        q.setSql(QStringLiteral(
            "insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, ALTERAR, "
            "VL_OPERACAO, QTD_ACIMA) values (:ID, :DESCRICAO, :STATUS, :OPERACAO, :ALTERAR, "
            ":VL_OPERACAO, :QTD_ACIMA)"));
    } else {
        q.setSql(QStringLiteral(
            "update TB_EST_TAB_PRECO set DESCRICAO = :DESCRICAO, STATUS = :STATUS, OPERACAO = "
            ":OPERACAO, ALTERAR = :ALTERAR, VL_OPERACAO = :VL_OPERACAO, QTD_ACIMA = :QTD_ACIMA "
            "where ID_TAB_PRECO = :ID"));
    }
    // Both statements use the same parameter names, which lets one block of bindings serve either.
    // A column added to one statement must be added to the other as well.
    q.param(QStringLiteral("ID")).setInteger(codigo);
    q.param(QStringLiteral("DESCRICAO")).setString(t.DESCRICAO.trimmed());
    q.param(QStringLiteral("STATUS"))
        .setString(t.STATUS == QStringLiteral("A") ? QStringLiteral("A") : QStringLiteral("I"));
    q.param(QStringLiteral("OPERACAO")).setInteger(t.OPERACAO);
    q.param(QStringLiteral("ALTERAR")).setInteger(t.ALTERAR);
    q.param(QStringLiteral("VL_OPERACAO")).setCurrency(t.VL_OPERACAO);
    // Zero and negative quantities are stored as null, the mark for a table without a minimum
    // quantity.
    if (t.QTD_ACIMA > Currency())
        q.param(QStringLiteral("QTD_ACIMA")).setCurrency(t.QTD_ACIMA);
    else
        q.param(QStringLiteral("QTD_ACIMA")).setNull();
    q.execute();
    tr.commit();
    return codigo;
}

// False means the in-use message has already appeared, so the caller needs no other. The number of
// deleted rows is not examined: a key with no row also answers true.
bool ExcluiTabelaPreco(db::Connection &conexao, int codigo)
{
    if (TabelaEmUso(codigo, QStringLiteral("excluído")))
        return false;
    db::Transaction tr(conexao);
    db::Query q(conexao, QStringLiteral("delete from TB_EST_TAB_PRECO where ID_TAB_PRECO = :ID"), &tr);
    q.param(QStringLiteral("ID")).setInteger(codigo);
    q.execute();
    tr.commit();
    return true;
}

// The quantity typed is the last one left out, hence the added 1: "10" announces the percentage
// from the 11th unit on. Text that is blank or not a number counts as 0 and gives the sentence for
// all items.
QString InformacaoQtdAcima(const QString &textoQtdAcima)
{
    const Currency qtd = platform::StrToCurrDef(textoQtdAcima.trimmed(), Currency());
    if (qtd > Currency())
        return QStringLiteral("O % será aplicado apenas a partir da ") +
               platform::CurrToStr(qtd + Currency(1)) + QStringLiteral("ª quantidade do item.");
    return QStringLiteral("O % será aplicado a todos os itens.");
}

} // namespace tavil::backoffice
