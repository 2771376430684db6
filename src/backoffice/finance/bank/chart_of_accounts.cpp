/*
 * Reads and maintains the chart of accounts, its cost-centre links and the internal account codes,
 * turning rows into plain structures and refusals into message texts. Saving goes in steps: the
 * caller obtains a code from ProximoCodigoConta for a new account, asks the matching validation
 * routine, and calls the writer only when the answer is empty. Deleting an account runs the same
 * refusal check twice, before and after the confirmation. The functions keep no state between
 * calls; what they share is the connection handed in and a few helpers that bind optional values
 * and map rows.
 */
#include "backoffice/finance/bank/chart_of_accounts.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The order of these columns is the order of the field indices in lerConta, so a column may only
// be added or moved in both places. The trailing space matters, because callers append their where
// clause directly.
const QString kCamposConta = QStringLiteral(
    "select ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, COD_SPED, STATUS, ID_CONTA_INT from TB_PLANO_CONTAS ");

// Expects a query built on kCamposConta and standing on a row. Codes are trimmed so that padded
// column values compare equal to the codes the program builds.
TContaPlano lerConta(const Query &q)
{
    TContaPlano c;
    c.id = q.field(0).asInteger();
    c.codigo = q.field(1).asString().trimmed();
    c.codigoPai = q.field(2).asString().trimmed();
    c.descricao = q.field(3).asString();
    c.codigoSped = q.field(4).asString().trimmed();
    // A row without a status counts as active, which also covers accounts inserted by
    // GravaContaPlano, whose insert does not name STATUS.
    c.status = q.field(5).isNull() ? QStringLiteral("A") : q.field(5).asString();
    c.idContaInterna = q.field(6).asInteger();
    return c;
}

// Stores blank text as NULL rather than as an empty string, so that an optional code has one
// stored form for "none".
void textoOuNulo(Query &q, const QString &nome, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        q.param(nome).setNull();
    else
        q.param(nome).setString(valor.trimmed());
}

// Ids of zero or below mean "none" in the structures and become NULL, so no row refers to an
// account numbered 0.
void inteiroOuNulo(Query &q, const QString &nome, int valor)
{
    if (valor > 0)
        q.param(nome).setInteger(valor);
    else
        q.param(nome).setNull();
}

// The caller must have bound the parameters already. The query is closed again before the answer,
// so no cursor stays open while the caller goes on to write.
bool existe(Query &q)
{
    q.open();
    const bool r = !q.eof();
    q.close();
    return r;
}

} // namespace

bool ContaAnalitica(const QString &codigo)
{
    return codigo.trimmed().size() >= 13;
}

std::vector<TContaPlano> ContasFilhas(Connection &conexao, const QString &codigoPai)
{
    // Top-level accounts may hold either NULL or blanks in COD_PAI, and "= ''" alone would miss
    // the NULL ones, hence the coalesce and trim.
    Query q(conexao, kCamposConta +
                         (codigoPai.isEmpty() ? QStringLiteral("where coalesce(trim(COD_PAI), '') = '' ")
                                              : QStringLiteral("where COD_PAI = :PAI ")) +
                         QStringLiteral("order by COD_CONTA"));
    // The parameter exists only in the second form of the statement, so it is bound under the same
    // condition that chose the text.
    if (!codigoPai.isEmpty())
        q.param(QStringLiteral("PAI")).setString(codigoPai);
    std::vector<TContaPlano> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(lerConta(q));
    return r;
}

// An id without a row gives nullopt, which is different from an account whose fields are merely
// empty.
std::optional<TContaPlano> CarregaContaPlano(Connection &conexao, int id)
{
    Query q(conexao, kCamposConta + QStringLiteral("where ID_CTAPLA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return std::nullopt;
    return lerConta(q);
}

QString ProximoCodigoConta(Connection &conexao, const QString &grupo, QString *erro)
{
    Query q(conexao, QStringLiteral("select max(COD_CONTA) from TB_PLANO_CONTAS where COD_PAI = :PAI"));
    q.param(QStringLiteral("PAI")).setString(grupo);
    q.open();
    // An aggregate without grouping returns one row even when the group has no children; its value
    // is then NULL, read as empty text, and numbering starts at 1.
    const QString maior = q.field(0).asString().trimmed();
    int proximo = 1;
    if (!maior.isEmpty())
        proximo = maior.right(2).toInt() + 1;
    // A third digit would break both the fixed code length and the text ordering that max relies
    // on, so 99 is the last child a group can have.
    if (proximo > 99) {
        if (erro)
            *erro = QStringLiteral("Não há mais códigos disponíveis neste grupo.");
        return {};
    }
    return grupo + QLatin1Char('.') + QStringLiteral("%1").arg(proximo, 2, 10, QLatin1Char('0'));
}

std::vector<std::pair<QString, QString>> ContasReferenciais(Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select COD_SPED, DESCRICAO from TB_PLANO_CONTAS_SPED_SIS order by COD_SPED"));
    std::vector<std::pair<QString, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asString(), q.field(1).asString());
    return r;
}

std::vector<TPlanoInterno> PlanosInternos(Connection &conexao, bool somenteAtivos)
{
    Query q(conexao,
            QStringLiteral("select ID_CONTA, CODIGO, DESCRICAO, STATUS from TB_PLANO_CONTAS_INTERNO ") +
                (somenteAtivos ? QStringLiteral("where STATUS = 'A' ") : QString()) +
                QStringLiteral("order by CODIGO"));
    std::vector<TPlanoInterno> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
    return r;
}

// Checks in the order of the messages and reports only the first problem. Blanks alone do not
// count as a description or as a code.
QString ValidaContaPlano(const TContaPlano &conta, bool referencialCarregado)
{
    if (conta.descricao.trimmed().isEmpty())
        return QStringLiteral("Campo %s deve ser preenchido.")
            .replace(QLatin1String("%s"), QStringLiteral("Descrição"));
    if (referencialCarregado && conta.codigoSped.trimmed().isEmpty())
        return QStringLiteral("Campo %s deve ser selecionado.")
            .replace(QLatin1String("%s"), QStringLiteral("Código SPED"));
    return {};
}

// An id of 0 selects the insert. The update leaves COD_CONTA and COD_PAI alone, so an existing
// account keeps its code and its place in the tree whatever the structure carries. On the insert
// the status in the structure is not used.
int GravaContaPlano(Connection &conexao, const TContaPlano &conta)
{
    Transaction t(conexao);
    int id = conta.id;
    if (id == 0) {
        // The key is fetched before the insert because it is both bound as ID_CTAPLA and returned
        // to the caller.
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_PLANO_CONTAS_ID"));
        Query q(
            conexao,
            QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_SPED, COD_CONTA, DESCRICAO, COD_PAI, "
                           "ID_CONTA_INT) values (:ID, :SPED, :CODIGO, :DESCRICAO, :PAI, :INTERNO)"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        textoOuNulo(q, QStringLiteral("SPED"), conta.codigoSped);
        q.param(QStringLiteral("CODIGO")).setString(conta.codigo);
        // Trimmed before the cut, so leading blanks do not use up the 60 characters.
        q.param(QStringLiteral("DESCRICAO")).setString(conta.descricao.trimmed().left(60));
        q.param(QStringLiteral("PAI")).setString(conta.codigoPai);
        inteiroOuNulo(q, QStringLiteral("INTERNO"), conta.idContaInterna);
        q.execute();
    } else {
        Query q(
            conexao,
            QStringLiteral("update TB_PLANO_CONTAS set COD_SPED = :SPED, DESCRICAO = :DESCRICAO, STATUS = "
                           ":STATUS, ID_CONTA_INT = :INTERNO where ID_CTAPLA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        textoOuNulo(q, QStringLiteral("SPED"), conta.codigoSped);
        q.param(QStringLiteral("DESCRICAO")).setString(conta.descricao.trimmed().left(60));
        // Only an exact "I" is kept as inactive; any other text, an empty one included, is stored
        // as "A".
        q.param(QStringLiteral("STATUS"))
            .setString(conta.status == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A"));
        inteiroOuNulo(q, QStringLiteral("INTERNO"), conta.idContaInterna);
        q.execute();
    }
    t.commit();
    return id;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. recusaExclusao compares trimmed setting names with it, and an account named by a
// setting absent from the list is not protected by that check.
const QStringList &ParametrosContasProtegidas()
{
    static const QStringList chaves = {
        QStringLiteral("CTA_ACRESC_PAGOS"), QStringLiteral("CTA_ACRESC_RECEBIDOS"),
        QStringLiteral("CTA_CAIXA"),        QStringLiteral("CTA_COMPRA_MERC"),
        QStringLiteral("CTA_CTAS_PAGAR"),   QStringLiteral("CTA_CTAS_RECEBER"),
        QStringLiteral("CTA_DESC_CONC"),    QStringLiteral("CTA_DESC_CONCEDIDOS"),
        QStringLiteral("CTA_DESC_FUNC"),    QStringLiteral("CTA_DESC_OBTIDOS"),
        QStringLiteral("CTA_JUROS_REC"),    QStringLiteral("CTA_VENDA_CANCELAMENTO"),
        QStringLiteral("CTA_VENDA_MERC"),   QStringLiteral("CTA_CONHECIMENTO_FRETE"),
        QStringLiteral("CTA_VENDA_SERV")};
    return chaves;
}

namespace {

// Why the account cannot be deleted (a protected setting names it, or something was posted to it); empty
// when it can.
QString recusaExclusao(Connection &conexao, Transaction &t, int id)
{
    {
        // Only rows with employee 0 are read, and they are filtered here instead of in the SQL,
        // since both the name and the content need trimming before they are compared.
        Query q(conexao,
                QStringLiteral(
                    "select INFORMACAO, DESCRICAO, CONTEUDO from TB_PARAMETRO where ID_FUNCIONARIO = 0"),
                &t);
        for (q.open(); !q.eof(); q.next()) {
            if (!ParametrosContasProtegidas().contains(q.field(0).asString().trimmed()))
                continue;
            bool numero = false;
            // toInt answers 0 for text that is not a number, so the flag has to be tested too;
            // otherwise an empty setting would match an id of 0.
            if (q.field(2).asString().trimmed().toInt(&numero) == id && numero)
                return QStringLiteral("Não foi possível excluir.\r A conta está sendo utilizada como "
                                      "parâmetro de configuração: ") +
                       q.field(1).asString();
        }
    }
    // The order decides which message appears when several tables use the account, since the first
    // hit ends the check. A new table that refers to accounts needs its own pair here.
    static const std::pair<const char *, const char *> usos[] = {
        {"select first 1 1 from TB_MOVDIARIO where ID_CTAPLA = :ID", "Movimentação Financeira"},
        {"select first 1 1 from TB_BANCO_CTA where ID_CTAPLA = :ID", "Cadastro de conta bancária"},
        {"select first 1 1 from TB_BANCO_CTA_MOVTO where ID_CTA_DEST = :ID",
         "Movimentação de conta corrente"}};
    for (const auto &[sql, nome] : usos) {
        // The statements are plain ASCII, while the table captions below carry accents and must be
        // decoded as UTF-8.
        Query q(conexao, QString::fromLatin1(sql), &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        if (existe(q))
            return QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ") +
                   QString::fromUtf8(nome) + QLatin1Char('.');
    }
    return {};
}

} // namespace

TExclusaoConta ExcluiContaPlano(Connection &conexao, int id, const std::function<bool()> &confirma)
{
    // The question is asked with no transaction writing: the checks run again in the one that deletes.
    {
        // The inner block ends this read-only transaction before the question is shown, so none
        // stays open while the user thinks.
        Transaction leitura(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        const QString recusa = recusaExclusao(conexao, leitura, id);
        if (!recusa.isEmpty())
            return {TResultadoExclusao::Recusada, recusa};
    }
    // A missing callback means that no question is asked and the deletion goes ahead.
    if (confirma && !confirma())
        return {TResultadoExclusao::Desistiu, {}};
    // Something may have been posted to the account while the question was on screen, so the first
    // answer is not relied on. This check shares the transaction of the deletes.
    Transaction t(conexao);
    if (const QString recusa = recusaExclusao(conexao, t, id); !recusa.isEmpty())
        return {TResultadoExclusao::Recusada, recusa};
    // The links go before the account they point to, so at no step does a link name an account
    // that is already gone.
    for (const char *sql : {"delete from TB_PLANO_CONTAS_CC where ID_CTAPLA = :ID",
                            "delete from TB_PLANO_CONTAS where ID_CTAPLA = :ID"}) {
        Query q(conexao, QString::fromLatin1(sql), &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    }
    t.commit();
    return {TResultadoExclusao::Excluida, QStringLiteral("Registro excluído com sucesso.")};
}

std::vector<std::pair<int, QString>> CentrosCustoAtivos(Connection &conexao)
{
    Query q(conexao, QStringLiteral(
                         "select ID_CC, DESCRICAO from TB_CENTRO_CUSTOS where STATUS = 'A' order by ID_CC"));
    std::vector<std::pair<int, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    return r;
}

// A link to an inactive cost centre stays stored but is left out here. VinculaCentroCusto looks at
// the links alone, so it still refuses such a centre as already associated.
std::vector<std::pair<int, QString>> CarregaCentrosCusto(Connection &conexao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select C.ID_CC, C.DESCRICAO from TB_PLANO_CONTAS_CC L join TB_CENTRO_CUSTOS "
                           "C on C.ID_CC = L.ID_CC where L.ID_CTAPLA = :ID and C.STATUS = 'A' order by "
                           "C.DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    std::vector<std::pair<int, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    return r;
}

QString VinculaCentroCusto(Connection &conexao, int idConta, int idCC)
{
    if (idCC <= 0)
        return QStringLiteral("Selecione um Centro de custos.");
    Transaction t(conexao);
    // The check and the insert share one transaction. The early return leaves it uncommitted,
    // which loses nothing because only a read was made.
    Query q(conexao,
            QStringLiteral("select 1 from TB_PLANO_CONTAS_CC where ID_CTAPLA = :CONTA and ID_CC = :CC"), &t);
    q.param(QStringLiteral("CONTA")).setInteger(idConta);
    q.param(QStringLiteral("CC")).setInteger(idCC);
    if (existe(q))
        return QStringLiteral("Centro de custos já associado a este plano de contas.");
    Query i(conexao, QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (:CONTA, :CC)"),
            &t);
    i.param(QStringLiteral("CONTA")).setInteger(idConta);
    i.param(QStringLiteral("CC")).setInteger(idCC);
    i.execute();
    t.commit();
    return {};
}

// A link that does not exist simply matches no row and is not reported.
void DesvinculaCentroCusto(Connection &conexao, int idConta, int idCC)
{
    Query q(conexao,
            QStringLiteral("delete from TB_PLANO_CONTAS_CC where ID_CTAPLA = :CONTA and ID_CC = :CC"));
    q.param(QStringLiteral("CONTA")).setInteger(idConta);
    q.param(QStringLiteral("CC")).setInteger(idCC);
    q.execute();
}

QString ValidaPlanoInterno(Connection &conexao, const TPlanoInterno &plano)
{
    if (plano.codigo.trimmed().isEmpty() || plano.descricao.trimmed().isEmpty())
        return QStringLiteral("Os campos Descrição e Código devem ser preenchidos.");
    // Excluding the record's own id lets an existing code be saved again unchanged; a new record
    // carries id 0 and is compared with the others. The code is normalised as the writer does it,
    // so "ab1 " collides with a stored "AB1".
    Query q(conexao, QStringLiteral(
                         "select 1 from TB_PLANO_CONTAS_INTERNO where CODIGO = :CODIGO and ID_CONTA <> :ID"));
    q.param(QStringLiteral("CODIGO")).setString(plano.codigo.trimmed().toUpper());
    q.param(QStringLiteral("ID")).setInteger(plano.id);
    if (existe(q))
        return QStringLiteral("Plano já cadastrado com esse Código.");
    return {};
}

int GravaPlanoInterno(Connection &conexao, const TPlanoInterno &plano)
{
    Transaction t(conexao);
    int id = plano.id;
    // Kept apart because id is replaced by the generated key just below, and the choice of
    // statement still depends on the original 0.
    const bool novo = id == 0;
    if (novo)
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_PLANO_CONTAS_INTERNO_ID"));
    // Both statements use the same four parameter names, which lets one set of bindings serve
    // insert and update.
    Query q(
        conexao,
        novo ? QStringLiteral(
                   "insert into TB_PLANO_CONTAS_INTERNO (ID_CONTA, CODIGO, DESCRICAO, STATUS) values "
                   "(:ID, :CODIGO, :DESCRICAO, :STATUS)")
             : QStringLiteral("update TB_PLANO_CONTAS_INTERNO set CODIGO = :CODIGO, DESCRICAO = :DESCRICAO, "
                              "STATUS = :STATUS where ID_CONTA = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("CODIGO")).setString(plano.codigo.trimmed().toUpper().left(20));
    q.param(QStringLiteral("DESCRICAO")).setString(plano.descricao.trimmed().left(60));
    q.param(QStringLiteral("STATUS"))
        .setString(plano.status == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A"));
    q.execute();
    t.commit();
    return id;
}

// Answers from the ID_CONTA_INT that GravaContaPlano writes; one account is enough, so the search
// stops at the first.
bool PlanoInternoEmUso(Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_PLANO_CONTAS where ID_CONTA_INT = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    return existe(q);
}

// Makes no use check of its own, so PlanoInternoEmUso has to be asked beforehand.
void ExcluiPlanoInterno(Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("delete from TB_PLANO_CONTAS_INTERNO where ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

} // namespace tavil::backoffice
