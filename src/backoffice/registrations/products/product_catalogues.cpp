/*
 * Turns the edits of product groups, subgroups, grid levels and units of measure into rows of the
 * database, and answers with a TResultadoCadastro instead of showing anything. A save checks the
 * input first, then looks for a repeated value, and only then writes; a delete first counts the
 * rows that still refer to the key. A database error in the write itself is caught and becomes a
 * refused result, while the counting queries run outside those try blocks, so their errors travel
 * on to the caller. No transaction is opened or closed here: the statements run on the connection
 * the caller hands in. The conversion simulator at the end is plain arithmetic without database
 * access.
 */
#include "backoffice/registrations/products/product_catalogues.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/db/sql_checks.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;

namespace {

// Builds the refused answer, with gravado false. A caller that gives only the text gets an
// Information message and no control to focus.
TResultadoCadastro recusa(const QString &mensagem, MessageKind tipo = MessageKind::Information,
                          const QString &foco = QString())
{
    return TResultadoCadastro{false, mensagem, tipo, foco};
}

// Drops white space at the start only and keeps it at the end: "  Bebidas " becomes "Bebidas ". A
// text of white space alone gives an empty string.
QString semBrancosIniciais(const QString &t)
{
    int i = 0;
    while (i < t.size() && t.at(i).isSpace())
        ++i;
    return t.mid(i);
}

QString mensagemUso(const QString &tabela)
{
    return MensagemUsoCadastro(tabela);
}

// Expects a statement that returns one count and has a single parameter named V. The type of the
// value chooses the binding: a QString goes in as text (units), anything else as an integer
// (keys). A count above 0 means the key is in use.
bool usado(Connection &conexao, const QString &sql, const QVariant &valor)
{
    Query q(conexao, sql);
    if (valor.typeId() == QMetaType::QString)
        q.param(QStringLiteral("V")).setString(valor.toString());
    else
        q.param(QStringLiteral("V")).setInteger(valor.toInt());
    q.open();
    return !q.eof() && q.field(0).asInteger() > 0;
}

// Shared save of groups and subgroups. The sign of idGrupo chooses the statements: -1 writes
// TB_EST_GRUPO, 0 or more writes TB_EST_SUBGRUPO with that group. The names tabela and chave serve
// only the uniqueness check, because the SQL texts are fixed below, so a caller must pass names
// that agree with the sign of idGrupo.
TResultadoCadastro gravaCodigoDescricao(Connection &conexao, const char *tabela, const char *chave,
                                        const char *gerador, const QString &repetido, int &id,
                                        const QString &descricao, int idGrupo)
{
    if (descricao.trimmed().isEmpty())
        return recusa(QStringLiteral("Campo Descrição deve ser preenchido."), MessageKind::Information,
                      QStringLiteral("KvDBEditDescricao"));
    // Stripped before the uniqueness check, so that the text compared is the text stored.
    const QString texto = semBrancosIniciais(descricao);
    const bool subgrupo = idGrupo >= 0;
    try {
        // Stands before the generator call, so a repeated description uses up no key.
        if (!shared::ValidaValorUnico(&conexao, QLatin1String(tabela), QStringLiteral("DESCRICAO"), texto,
                                      QString::number(id), QLatin1String(chave)))
            return recusa(repetido);
        // Only key 0 inserts; any other key runs the update for that row.
        const bool novo = id == 0;
        // The new key waits in a local variable and reaches the caller's id only after the
        // statement has succeeded.
        const int chaveNova = novo ? shared::GeraCodigoCompartilhado(conexao, QLatin1String(gerador)) : id;
        QString sql;
        if (novo)
            sql =
                subgrupo
                    ? QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values "
                                     "(:CODIGO, :ID_GRUPO, :DESCRICAO)")
                    : QStringLiteral(
                          "insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (:CODIGO, :DESCRICAO)");
        else
            sql = subgrupo ? QStringLiteral(
                                 "update TB_EST_SUBGRUPO set DESCRICAO = :DESCRICAO, ID_GRUPO = :ID_GRUPO "
                                 "where ID_SUBGRUPO = :CODIGO")
                           : QStringLiteral(
                                 "update TB_EST_GRUPO set DESCRICAO = :DESCRICAO where ID_GRUPO = :CODIGO");
        Query q(conexao, sql);
        q.param(QStringLiteral("CODIGO")).setInteger(chaveNova);
        q.param(QStringLiteral("DESCRICAO")).setString(texto);
        // Only the two subgroup statements have an ID_GRUPO parameter, so it is bound only for
        // them.
        if (subgrupo)
            q.param(QStringLiteral("ID_GRUPO")).setInteger(idGrupo);
        q.execute();
        // Set after execute: when an insert fails the caller still holds 0, and saving again is
        // still an insert.
        id = chaveNova;
        return TResultadoCadastro{true, QString(), MessageKind::Information, QString()};
    } catch (const DbError &e) {
        return recusa(QStringLiteral("Não foi possível gravar os dados.\rMensagem original: ") + e.message(),
                      MessageKind::Warning);
    }
}

// Shared delete of groups and subgroups. usoSql must name its parameter V and deleteSql must name
// it ID. The caption "Estoque" is fixed because both callers count their uses in TB_ESTOQUE.
TResultadoCadastro exclui(Connection &conexao, const QString &usoSql, const QString &deleteSql, int id)
{
    if (usado(conexao, usoSql, id))
        return recusa(mensagemUso(QStringLiteral("Estoque")), MessageKind::Warning);
    try {
        Query q(conexao, deleteSql);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        return TResultadoCadastro{true, QString(), MessageKind::Information, QString()};
    } catch (const DbError &) {
        // Reached when the database itself refuses the delete, for example through a constraint
        // the count does not cover. The database's text is left out here, unlike in the saves.
        return recusa(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
    }
}

} // namespace

// The -1 at the end selects the group statements in gravaCodigoDescricao.
TResultadoCadastro GravaGrupo(Connection &conexao, int &idGrupo, const QString &descricao)
{
    return gravaCodigoDescricao(conexao, "TB_EST_GRUPO", "ID_GRUPO", "GEN_TB_EST_GRUPO_ID",
                                QStringLiteral("Grupo já cadastrado"), idGrupo, descricao, -1);
}

TResultadoCadastro GravaSubGrupo(Connection &conexao, int &idSubGrupo, int idGrupo, const QString &descricao)
{
    // Must come before the shared save: there a negative group would switch to the group table,
    // and 0 would be written as the subgroup's ID_GRUPO.
    if (idGrupo <= 0)
        return recusa(QStringLiteral("Informe um Grupo"), MessageKind::Information,
                      QStringLiteral("dblbGrupo"));
    return gravaCodigoDescricao(conexao, "TB_EST_SUBGRUPO", "ID_SUBGRUPO", "GEN_TB_EST_SUBGRUPO_ID",
                                QStringLiteral("SubGrupo já cadastrado"), idSubGrupo, descricao, idGrupo);
}

TResultadoCadastro ExcluiGrupo(Connection &conexao, int idGrupo)
{
    return exclui(conexao, QStringLiteral("select count(*) from TB_ESTOQUE where ID_GRUPO = :V"),
                  QStringLiteral("delete from TB_EST_GRUPO where ID_GRUPO = :ID"), idGrupo);
}

TResultadoCadastro ExcluiSubGrupo(Connection &conexao, int idSubGrupo)
{
    return exclui(conexao, QStringLiteral("select count(*) from TB_ESTOQUE where ID_SUBGRUPO = :V"),
                  QStringLiteral("delete from TB_EST_SUBGRUPO where ID_SUBGRUPO = :ID"), idSubGrupo);
}

// Level 1 works on the colour table and any other value on the size table; table, key column and
// messages follow from that one test. The description is checked and stored as typed, without the
// stripping that groups get.
TResultadoCadastro GravaNivelGrade(Connection &conexao, int nivel, int &id, const QString &descricao,
                                   bool ativo)
{
    const bool cor = nivel == 1;
    const QString tabela = cor ? QStringLiteral("TB_EST_PROD_NIVEL1") : QStringLiteral("TB_EST_PROD_NIVEL2");
    const QString chave = cor ? QStringLiteral("ID_NIVEL1") : QStringLiteral("ID_NIVEL2");
    if (descricao.trimmed().isEmpty())
        return recusa(QStringLiteral("Campo DESCRIÇÃO deve ser preenchido."), MessageKind::Information,
                      QStringLiteral("KvDBEditDescricao"));
    try {
        if (!shared::ValidaValorUnico(&conexao, tabela, QStringLiteral("DESCRICAO"), descricao,
                                      QString::number(id), chave))
            return recusa(cor ? QStringLiteral("Cor já cadastrada.")
                              : QStringLiteral("Tamanho já cadastrado."));
        // One statement serves both cases: a row whose key matches is updated, otherwise one is
        // inserted, and the key comes back through returning. Table and column names cannot be
        // bound as parameters, so they are put into the text, always from the fixed names above;
        // the user's values go through parameters.
        Query q(conexao,
                QStringLiteral("update or insert into %1 (%2, DESCRICAO, STATUS) values (:ID, :DESCRICAO, "
                               ":STATUS) matching (%2) returning %2")
                    .arg(tabela, chave));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        q.param(QStringLiteral("STATUS")).setString(ativo ? QStringLiteral("A") : QStringLiteral("I"));
        q.execute();
        // For an edited row this is the key that was sent; for a new one it is the key the row was
        // stored with, which the caller needs for its next save.
        id = q.field(0).asInteger();
        return TResultadoCadastro{true, QString(), MessageKind::Information, QString()};
    } catch (const DbError &e) {
        return recusa(QStringLiteral("Não foi possível gravar os dados.\rMensagem original: ") + e.message(),
                      MessageKind::Warning, QStringLiteral("KvDBEditDescricao"));
    }
}

// Uses the same text for a level found in use and for a delete the database refuses, so the user
// sees one explanation either way. The description appears only in that text; the row is found by
// its key.
TResultadoCadastro ExcluiNivelGrade(Connection &conexao, int nivel, int id, const QString &descricao)
{
    const bool cor = nivel == 1;
    const QString coluna = cor ? QStringLiteral("ID_NIVEL1") : QStringLiteral("ID_NIVEL2");
    const QString mensagem =
        cor ? QStringLiteral("Não foi possível excluir %1\nVerifique se o mesmo está sendo usado no cadastro "
                             "de Estoque.")
                  .arg(descricao)
            : QStringLiteral(
                  "Não foi possível excluir %1, verifique se o mesmo\nnão está sendo usado no cadastro de "
                  "Estoque.")
                  .arg(descricao);
    // The database has no foreign key from the goods rows to the levels: a level in use is refused here.
    if (usado(conexao, QStringLiteral("select count(*) from TB_EST_PRODUTO where %1 = :V").arg(coluna), id))
        return recusa(mensagem);
    // Covers the delete alone; the usage count has already run by now.
    try {
        Query q(conexao,
                QStringLiteral("delete from %1 where %2 = :ID")
                    .arg(cor ? QStringLiteral("TB_EST_PROD_NIVEL1") : QStringLiteral("TB_EST_PROD_NIVEL2"),
                         coluna));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        return TResultadoCadastro{true, QString(), MessageKind::Information, QString()};
    } catch (const DbError &) {
        return recusa(mensagem);
    }
}

QString MensagemUsoCadastro(const QString &tabela)
{
    return QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: %1.").arg(tabela);
}

// Stops at the first table that has the unit, so the order of the list decides the caption: a unit
// found in both sale items and stock answers "Itens de Venda". The unit is compared as passed in,
// without trimming or upper case.
QString UsoUnidadeMedida(Connection &conexao, const QString &unidade, bool incluiEstoque)
{
    const struct
    {
        const char *sql, *nome;
    } usos[] = {{"select count(*) from TB_NFV_ITEM where UNI_MEDIDA = :V", "Itens de Venda"},
                {"select count(*) from TB_NFC_ITEM where UNI_MEDIDA = :V", "Itens de Compra"},
                {"select count(*) from TB_CUPOM_ITEM where UNI_MEDIDA = :V", "Itens de Cupom Fiscal"},
                {"select count(*) from TB_ESTOQUE where UNI_MEDIDA = :V", "Estoque"}};
    for (const auto &u : usos) {
        // The caption doubles as the mark of the stock entry, so changing that text in the list
        // would also have to change this comparison.
        if (!incluiEstoque && QLatin1String(u.nome) == QLatin1String("Estoque"))
            continue;
        if (usado(conexao, QLatin1String(u.sql), unidade))
            return QString::fromUtf8(u.nome);
    }
    return QString();
}

// The unit's text is its key and is normalised before use: " kg " is stored as "KG". nova chooses
// between insert and update; the update finds its row by the unit, so it cannot rename one.
TResultadoCadastro GravaUnidadeMedida(Connection &conexao, const TUnidadeMedida &u, bool nova)
{
    const QString unidade = u.unidade.trimmed().toUpper();
    const QString descricao = u.descricao.trimmed();
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Campo Descrição deve ser preenchido."), MessageKind::Warning,
                      QStringLiteral("edtDescricao"));
    // The converter is a divisor in SimulaFatorConversao, for the quantity or for the cost, so
    // zero has no meaning there.
    if (u.conversor == Currency(0))
        return recusa(QStringLiteral("O campo Conversor não pode ser zerado."), MessageKind::Warning,
                      QStringLiteral("edtConversor"));
    // Compared without regard to case: unit "KG" with description "Kg" is refused, while
    // "Quilograma" passes.
    if (descricao.compare(unidade, Qt::CaseInsensitive) == 0)
        return recusa(QStringLiteral("Informe uma descrição diferente do campo unidade."),
                      MessageKind::Warning);
    // Asked only for a new unit, since an existing one would always find itself.
    if (nova &&
        usado(conexao, QStringLiteral("select count(*) from TB_UNI_MEDIDA where UNIDADE = :V"), unidade))
        return recusa(QStringLiteral("Unidade de Medida já existente."), MessageKind::Warning);
    try {
        Query q(
            conexao,
            nova ? QStringLiteral("insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, OPERACAO, "
                                  "STATUS, UNIDADE_EX, VENDA_FRACIONADA) values (:UNIDADE, :DESCRICAO, "
                                  ":CONVERSOR, :OPERACAO, :STATUS, :UNIDADE_EX, :VENDA_FRACIONADA)")
                 : QStringLiteral("update TB_UNI_MEDIDA set DESCRICAO = :DESCRICAO, CONVERSOR = :CONVERSOR, "
                                  "OPERACAO = :OPERACAO, STATUS = :STATUS, UNIDADE_EX = :UNIDADE_EX, "
                                  "VENDA_FRACIONADA = :VENDA_FRACIONADA where UNIDADE = :UNIDADE"));
        q.param(QStringLiteral("UNIDADE")).setString(unidade);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        q.param(QStringLiteral("CONVERSOR")).setCurrency(u.conversor);
        // Anything other than 1 is stored as 0, multiply, which is also how the simulator reads
        // it.
        q.param(QStringLiteral("OPERACAO")).setInteger(u.operacao == 1 ? 1 : 0);
        // The unit "UN" is stored active whatever the form says, so it cannot be switched off
        // here.
        q.param(QStringLiteral("STATUS"))
            .setString(unidade == QLatin1String("UN") ? QStringLiteral("A") : u.status);
        // UNIDADE_EX is kept only with a converter of exactly 1. In other cases null is written,
        // which on an update also clears a value stored earlier.
        if (u.conversor == Currency(1) && !u.unidadeEx.isEmpty())
            q.param(QStringLiteral("UNIDADE_EX")).setString(u.unidadeEx);
        else
            q.param(QStringLiteral("UNIDADE_EX")).setNull();
        q.param(QStringLiteral("VENDA_FRACIONADA")).setString(u.vendaFracionada);
        q.execute();
        return TResultadoCadastro{true, QString(), MessageKind::Information, QString()};
    } catch (const DbError &) {
        return recusa(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
    }
}

// Stock counts as a use here, besides the sale, purchase and coupon items. The unit must come in
// as stored, since it is not normalised as in the save.
TResultadoCadastro ExcluiUnidadeMedida(Connection &conexao, const QString &unidade)
{
    const QString uso = UsoUnidadeMedida(conexao, unidade, true);
    if (!uso.isEmpty())
        return recusa(mensagemUso(uso), MessageKind::Warning);
    try {
        Query q(conexao, QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = :UNIDADE"));
        q.param(QStringLiteral("UNIDADE")).setString(unidade);
        q.execute();
        return TResultadoCadastro{true, QString(), MessageKind::Information, QString()};
    } catch (const DbError &) {
        // The answer carries no text, so the caller has only gravado false and the Warning kind to
        // go by.
        return recusa(QString(), MessageKind::Warning);
    }
}

// Converts so that quantity times cost keeps its total, apart from rounding. With operation 0, 2
// boxes at 60.00 and a converter of 12 give 24 units at 5.00, 120.00 both ways; with operation 1,
// 24 units at 5.00 give 2 at 60.00. Both pointers must be valid; on false neither target is
// written.
bool SimulaFatorConversao(int operacao, Currency conversor, Currency qtdComprada, Currency custoCompra,
                          Currency *qtdConvertida, Currency *custoFator)
{
    if (conversor == Currency(0))
        return false;
    if (operacao == 1) {
        *qtdConvertida = qtdComprada / conversor;
        *custoFator = custoCompra * conversor;
    } else {
        *qtdConvertida = qtdComprada * conversor;
        *custoFator = custoCompra / conversor;
    }
    return true;
}

} // namespace tavil::backoffice
