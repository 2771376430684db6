/*
 * Checks, saves and deletes the small registrations directly in the database, leaving messages and
 * focus to the caller. A Valida function returns the first failure it finds, or an empty
 * TFalhaRegistro, and writes nothing; the matching Grava function does not repeat those checks, so
 * the caller validates first. Key 0 means a new row throughout: Grava then inserts and returns the
 * key the row received, otherwise it updates and returns the same key. Sectors, job titles and
 * discount descriptions share one set of functions, driven by a TRegistroSimples that names the
 * table, the key and the table that uses it.
 */
#include "backoffice/registrations/lookups/small_registrations.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Answers whether the query finds a row. The statement must name both :V, the text looked for, and
// :K, the key of the record being saved, so that a record is not reported as a duplicate of
// itself. A new record passes 0, which leaves out no row with a real key.
bool existe(Connection &conexao, const QString &sql, const QString &valor, int chave)
{
    Query q(conexao, sql);
    q.param(QStringLiteral("V")).setString(valor);
    q.param(QStringLiteral("K")).setInteger(chave);
    q.open();
    return !q.eof();
}

// Turns a label's caption into a word for a sentence: "Descrição:" becomes "Descrição", giving
// "Informe a Descrição." A caption without the colon is returned unchanged.
QString semDoisPontos(const QString &rotulo)
{
    return rotulo.endsWith(QLatin1Char(':')) ? rotulo.chopped(1) : rotulo;
}

QString aspas(const QString &t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

std::vector<TCentroCusto> ListaCentrosCusto(Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select ID_CC, CODIGO, DESCRICAO, STATUS from TB_CENTRO_CUSTOS order by ID_CC"));
    std::vector<TCentroCusto> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
    return r;
}

std::vector<std::pair<QString, QString>> CarregaPlanoContasCentroCusto(Connection &conexao, int idCC)
{
    // The condition on C.STATUS makes an inactive centre return an empty list even when links
    // exist in TB_PLANO_CONTAS_CC. The form derives temContas from this list.
    Query q(conexao,
            QStringLiteral("select P.COD_CONTA, P.DESCRICAO from TB_PLANO_CONTAS_CC L join TB_PLANO_CONTAS P "
                           "on P.ID_CTAPLA = L.ID_CTAPLA join TB_CENTRO_CUSTOS C on C.ID_CC = L.ID_CC where "
                           "L.ID_CC = :ID and C.STATUS = 'A' order by P.COD_CONTA"));
    q.param(QStringLiteral("ID")).setInteger(idCC);
    std::vector<std::pair<QString, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asString(), q.field(1).asString());
    return r;
}

// Stops at the first failure, and the control named in it receives the focus. The blank check
// comes first, so the later duplicate search on the description has text to look for. Comparisons
// use trimmed text, as the save does.
TFalhaRegistro ValidaCentroCusto(Connection &conexao, const TCentroCusto &cc, const QString &statusAnterior,
                                 bool temContas, const QString &rotuloDescricao)
{
    if (cc.descricao.trimmed().isEmpty())
        return {QStringLiteral("Informe a ") + semDoisPontos(rotuloDescricao) + QLatin1Char('.'),
                QStringLiteral("KvDBEditDescricao")};
    // The code is optional: a blank one skips the search, so several centres may go without a
    // code.
    if (!cc.codigo.trimmed().isEmpty() &&
        existe(conexao, QStringLiteral("select 1 from TB_CENTRO_CUSTOS where CODIGO = :V and ID_CC <> :K"),
               cc.codigo.trimmed(), cc.idCC))
        return {QStringLiteral("O centro de custos ") + aspas(cc.codigo.trimmed()) +
                    QStringLiteral(" já está cadastrado."),
                QStringLiteral("edtCodigo")};
    if (existe(conexao, QStringLiteral("select 1 from TB_CENTRO_CUSTOS where DESCRICAO = :V and ID_CC <> :K"),
               cc.descricao.trimmed(), cc.idCC))
        return {QStringLiteral("O centro de custos ") + aspas(cc.descricao.trimmed()) +
                    QStringLiteral(" já está cadastrado."),
                QStringLiteral("KvDBEditDescricao")};
    // Only the change from active to inactive is held back. With statusAnterior "A", status "I"
    // and two linked accounts the save is refused; a centre that was already "I" passes, and so
    // does a new one, whose previous status is empty.
    if (statusAnterior == QLatin1String("A") && cc.status == QLatin1String("I") && temContas)
        return {QStringLiteral(
                    "Para inativar um centro de custos, ele não deve estar vinculado a nenhum plano de "
                    "contas."),
                QStringLiteral("chkAtivo")};
    return {};
}

int GravaCentroCusto(Connection &conexao, const TCentroCusto &cc)
{
    Transaction t(conexao);
    int id = cc.idCC;
    const bool novo = id == 0;
    // The key is drawn before the insert, so the same number can be bound to :ID and returned to
    // the caller.
    if (novo)
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CENTRO_CUSTOS_ID"));
    Query q(
        conexao,
        novo
            ? QStringLiteral(
                  "insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (:ID, :CODIGO, "
                  ":DESCRICAO, :STATUS)")
            : QStringLiteral("update TB_CENTRO_CUSTOS set CODIGO = :CODIGO, DESCRICAO = :DESCRICAO, STATUS = "
                             ":STATUS where ID_CC = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    // A blank code is stored as NULL rather than as empty text, which keeps "no code" distinct
    // from a typed one.
    if (cc.codigo.trimmed().isEmpty())
        q.param(QStringLiteral("CODIGO")).setNull();
    else
        q.param(QStringLiteral("CODIGO")).setString(cc.codigo.trimmed().left(8));
    q.param(QStringLiteral("DESCRICAO")).setString(cc.descricao.trimmed().left(100));
    // Any status other than "A" is written as "I", so the column receives one of these two
    // letters.
    q.param(QStringLiteral("STATUS"))
        .setString(cc.status == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I"));
    q.execute();
    t.commit();
    return id;
}

// These two categories keep their description and cannot be deleted. GravaCategoria,
// RecusaExclusaoCategoria and the form's read-only field all rely on this test, so a change here
// reaches all three.
bool CategoriaDoSistema(int idTipo)
{
    return idTipo == 10 || idTipo == 11;
}

std::vector<TTabelaPrecoItem> TabelasPrecoCategoria(Connection &conexao, int idAssociada)
{
    // The empty choice has id 0, the value GravaCategoria stores as NULL. It is added before the
    // query's rows, so it stays first whatever the descriptions are.
    std::vector<TTabelaPrecoItem> r{{0, QString(), true}};
    // The table already linked is fetched even when inactive; otherwise the combo box could not
    // show it and saving the category would drop the link. With table 7 linked, inactive and
    // called "Atacado", the list holds "Atacado (Inativa)" besides the active ones.
    Query q(conexao,
            QStringLiteral("select ID_TAB_PRECO, STATUS, DESCRICAO from TB_EST_TAB_PRECO where STATUS = 'A' "
                           "or ID_TAB_PRECO = :ID order by DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idAssociada);
    for (q.open(); !q.eof(); q.next()) {
        const bool ativa = q.field(1).asString() == QLatin1String("A");
        r.push_back({q.field(0).asInteger(),
                     q.field(2).asString().trimmed() + (ativa ? QString() : QStringLiteral(" (Inativa)")),
                     ativa});
    }
    return r;
}

TFalhaRegistro ValidaCategoria(Connection &conexao, const TCategoriaCliente &c,
                               const QString &rotuloDescricao)
{
    if (c.descricao.trimmed().isEmpty())
        return {QStringLiteral("Informe a ") + semDoisPontos(rotuloDescricao) + QLatin1Char('.'),
                QStringLiteral("KvDBEditDescricao")};
    if (existe(conexao,
               QStringLiteral("select 1 from TB_CLI_TIPO_SIS where DESCRICAO = :V and ID_TIPO <> :K"),
               c.descricao.trimmed(), c.idTipo))
        return {QStringLiteral("A categoria de cliente ") + aspas(c.descricao.trimmed()) +
                    QStringLiteral(" já está cadastrada."),
                QStringLiteral("KvDBEditDescricao")};
    // The question comes after the refusals, so it is asked only about a category that could
    // otherwise be saved. A table id that finds no row raises no question, and neither does 0,
    // which means no table.
    if (c.idTabPreco > 0) {
        Query q(conexao,
                QStringLiteral("select STATUS, DESCRICAO from TB_EST_TAB_PRECO where ID_TAB_PRECO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(c.idTabPreco);
        q.open();
        if (!q.eof() && q.field(0).asString() != QLatin1String("A"))
            return {
                // The third value sets pergunta: the caller must ask and may go on with the save,
                // unlike the failures above, which end it.
                QStringLiteral("A tabela de preço ") + aspas(q.field(1).asString().trimmed()) +
                    QStringLiteral(" está inativa e não será aplicada no momento da venda.\nDeseja mante-la "
                                   "associada a essa categoria?"),
                QStringLiteral("dblTabelaPreco"), true};
    }
    return {};
}

int GravaCategoria(Connection &conexao, const TCategoriaCliente &c)
{
    Transaction t(conexao);
    int id = c.idTipo;
    const bool novo = id == 0;
    if (novo)
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CLI_TIPO_SIS_ID"));
    // Three statements share the parameters :ID and :TABELA. For categories 10 and 11 the update
    // leaves DESCRICAO out, so their stored description survives whatever text the caller passes;
    // the price table can still be changed.
    Query q(
        conexao,
        novo ? QStringLiteral("insert into TB_CLI_TIPO_SIS (ID_TIPO, DESCRICAO, ID_TAB_PRECO) values (:ID, "
                              ":DESCRICAO, :TABELA)")
        : CategoriaDoSistema(id)
            ? QStringLiteral("update TB_CLI_TIPO_SIS set ID_TAB_PRECO = :TABELA where ID_TIPO = :ID")
            : QStringLiteral("update TB_CLI_TIPO_SIS set DESCRICAO = :DESCRICAO, ID_TAB_PRECO = :TABELA "
                             "where ID_TIPO = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    // The statement for system categories has no :DESCRICAO parameter, hence the test before
    // binding it.
    if (q.hasParam(QStringLiteral("DESCRICAO")))
        q.param(QStringLiteral("DESCRICAO")).setString(c.descricao.trimmed().left(45));
    if (c.idTabPreco > 0)
        q.param(QStringLiteral("TABELA")).setInteger(c.idTabPreco);
    else
        q.param(QStringLiteral("TABELA")).setNull();
    q.execute();
    t.commit();
    return id;
}

// The system test comes first and needs no query. For the others, one customer row with this
// ID_TIPO is enough to refuse, so the search stops at the first.
QString RecusaExclusaoCategoria(Connection &conexao, int idTipo)
{
    if (CategoriaDoSistema(idTipo))
        return QStringLiteral("Esse é um cadastro do sistema e não pode ser excluído.");
    Query q(conexao, QStringLiteral("select first 1 1 from TB_CLIENTE where ID_TIPO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idTipo);
    q.open();
    if (!q.eof())
        return QStringLiteral(
            "Cadastro não pode ser excluído.\r\nExistem lançamentos referentes a este cadastro na "
            "tabela: Clientes.");
    return QString();
}

// Same order as the other checks, blank and then duplicate, but with fixed texts, so no label
// caption is needed.
TFalhaRegistro ValidaConvenio(Connection &conexao, const TConvenio &c)
{
    if (c.descricao.trimmed().isEmpty())
        return {QStringLiteral("Campo Descrição deve ser preenchido."), QStringLiteral("KvDBEditDescricao")};
    if (existe(conexao,
               QStringLiteral("select 1 from TB_CLI_CONVENIO where DESCRICAO = :V and ID_CONVENIO <> :K"),
               c.descricao.trimmed(), c.idConvenio))
        return {QStringLiteral("Convênio já cadastrado"), QStringLiteral("KvDBEditDescricao")};
    return {};
}

// Unlike cost centres and categories, a new agreement does not draw its key beforehand: the insert
// sends 0 and learns the real key from the returning clause.
int GravaConvenio(Connection &conexao, const TConvenio &c)
{
    Transaction t(conexao);
    const bool novo = c.idConvenio == 0;
    Query q(
        conexao,
        novo ? QStringLiteral(
                   "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (0, :DESCRICAO, "
                   ":DESCONTO) returning ID_CONVENIO")
             : QStringLiteral("update TB_CLI_CONVENIO set DESCRICAO = :DESCRICAO, DESCONTO = :DESCONTO where "
                              "ID_CONVENIO = :ID"),
        &t);
    q.param(QStringLiteral("DESCRICAO")).setString(c.descricao.trimmed().left(45));
    // The discount is rounded to two decimals before it is stored: 12.341 is written as 12.34.
    q.param(QStringLiteral("DESCONTO")).setDouble(c.desconto.rounded(2).toDouble());
    int id = c.idConvenio;
    // The insert returns a row, so it is run with open() and its key is read before the query is
    // closed and the transaction committed. The update returns nothing and runs with execute();
    // :ID exists only in that statement, so it is bound only here.
    if (novo) {
        q.open();
        id = q.field(0).asInteger();
        q.close();
    } else {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    }
    t.commit();
    return id;
}

// One static instance is created at the first call and lives until the program ends, so references
// to it stay valid. The same holds for the two descriptors below.
const TRegistroSimples &RegistroSetores()
{
    static const TRegistroSimples r{"TB_FUNC_SETOR",           "ID_SETOR", "Setor já cadastrado",
                                    "TB_FUNCIONARIO",          "ID_SETOR", "Funcionários",
                                    "Excluir o cadastro: %1? "};
    return r;
}

const TRegistroSimples &RegistroCargos()
{
    static const TRegistroSimples r{"TB_FUNC_CARGO",           "ID_CARGO", "Cargo já cadastrado.",
                                    "TB_FUNCIONARIO",          "ID_CARGO", "Funcionários",
                                    "Excluir o cadastro: %1 ?"};
    return r;
}

// The form recognises this registration by comparing addresses with the object returned here, so
// it has to remain a single instance rather than a value built at each call.
const TRegistroSimples &RegistroDescricoesDesconto()
{
    static const TRegistroSimples r{"TB_FUNC_DESCONTO_DESCR", "ID_DESC", "Descrição já cadastrada",
                                    "TB_FUNC_DESCONTO",       "ID_DESC", "Funcionários",
                                    "Excluir o cadastro: %1?"};
    return r;
}

// Table and column names cannot be bound as parameters, so they are put into the text from the
// descriptor's constants; the typed description and the key are bound.
bool DescricaoDuplicada(Connection &conexao, const TRegistroSimples &r, const QString &descricao, int chave)
{
    return existe(conexao,
                  QStringLiteral("select 1 from %1 where DESCRICAO = :V and %2 <> :K")
                      .arg(QString::fromLatin1(r.tabela), QString::fromLatin1(r.chave)),
                  descricao.trimmed(), chave);
}

// Follows the same two paths as GravaConvenio. For sectors the insert becomes "insert into
// TB_FUNC_SETOR (ID_SETOR, DESCRICAO) values (0, :DESCRICAO) returning ID_SETOR". Descriptions are
// trimmed and cut at 40 characters.
int GravaRegistroSimples(Connection &conexao, const TRegistroSimples &r, int chave, const QString &descricao)
{
    const QString tabela = QString::fromLatin1(r.tabela);
    const QString campo = QString::fromLatin1(r.chave);
    Transaction t(conexao);
    Query q(conexao,
            chave == 0
                ? QStringLiteral("insert into %1 (%2, DESCRICAO) values (0, :DESCRICAO) returning %2")
                      .arg(tabela, campo)
                : QStringLiteral("update %1 set DESCRICAO = :DESCRICAO where %2 = :ID").arg(tabela, campo),
            &t);
    q.param(QStringLiteral("DESCRICAO")).setString(descricao.trimmed().left(40));
    int id = chave;
    if (chave == 0) {
        q.open();
        id = q.field(0).asInteger();
        q.close();
    } else {
        q.param(QStringLiteral("ID")).setInteger(chave);
        q.execute();
    }
    t.commit();
    return id;
}

// Looks in the table that uses the registration, not in its own: for job titles, in TB_FUNCIONARIO
// by ID_CARGO. One row is enough.
bool RegistroEmUso(Connection &conexao, const TRegistroSimples &r, int chave)
{
    Query q(conexao, QStringLiteral("select first 1 1 from %1 where %2 = :ID")
                         .arg(QString::fromLatin1(r.tabelaUso), QString::fromLatin1(r.campoUso)));
    q.param(QStringLiteral("ID")).setInteger(chave);
    q.open();
    return !q.eof();
}

// Deletes without looking for rows that use the key; the caller asks RegistroEmUso first.
void ExcluiRegistroSimples(Connection &conexao, const TRegistroSimples &r, int chave)
{
    Transaction t(conexao);
    Query q(conexao,
            QStringLiteral("delete from %1 where %2 = :ID")
                .arg(QString::fromLatin1(r.tabela), QString::fromLatin1(r.chave)),
            &t);
    q.param(QStringLiteral("ID")).setInteger(chave);
    q.execute();
    t.commit();
}

} // namespace tavil::backoffice
