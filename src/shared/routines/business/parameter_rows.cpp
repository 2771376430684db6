/*
 * Reads and writes the settings of TB_PARAMETRO, where employee 0 owns the shared row of a key and
 * another id a personal one, and the per-module settings of TB_FUNC_MOD_PARAMETRO_SIS. Single keys
 * are read with the statement of MontaSQLParametro; single rows are written by gravaLinha, or by a
 * plain insert that falls back to it. The functions that take a Transaction leave the commit and
 * the errors to the caller. LeParametro and GravaParametro catch a DbError and report it, while
 * the employee variants catch it without a report.
 */
#include "shared/routines/business/parameter_rows.h"

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query_batches.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"
#include "shared/routines/hooks/routine_hooks.h"

#include <optional>

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// Opens the read statement and answers the first row's value (empty when there is none).
QString leValor(Connection &conexao, Transaction *transacao, const QString &informacao, int idFuncionario)
{
    // Only the first row is read, so the result depends on the ordering in MontaSQLParametro,
    // which decides between the personal and the shared row.
    Query query(conexao, MontaSQLParametro(), transacao);
    query.param(QStringLiteral("INFORMACAO")).setString(informacao);
    query.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
    query.open();
    return query.eof() ? QString() : query.field(QStringLiteral("CONTEUDO")).asString();
}

// One statement writes the key's row of that employee: it updates the row when there is one (keeping its
// ID_PARAMETRO, and its description when none is given) and inserts it otherwise, with a key from
// GEN_TB_PARAMETRO_ID (taken only for an insert).
const QString kGravaLinha = QStringLiteral(
    "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, ID_FUNCIONARIO) "
    "values (coalesce((select PAR.ID_PARAMETRO from TB_PARAMETRO PAR where PAR.INFORMACAO = :INFORMACAO "
    "and PAR.ID_FUNCIONARIO = :ID_FUNCIONARIO), gen_id(GEN_TB_PARAMETRO_ID, 1)), :INFORMACAO, :CONTEUDO, "
    "coalesce(:DESCRICAO, (select PAR.DESCRICAO from TB_PARAMETRO PAR where PAR.INFORMACAO = :INFORMACAO "
    "and PAR.ID_FUNCIONARIO = :ID_FUNCIONARIO)), :ID_FUNCIONARIO) "
    "matching (INFORMACAO, ID_FUNCIONARIO)");

// The row of a key that has none for that employee: a plain insert, its key from GEN_TB_PARAMETRO_ID (no
// stored description to keep).
const QString kInsereLinha = QStringLiteral(
    "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, ID_FUNCIONARIO) "
    "values (gen_id(GEN_TB_PARAMETRO_ID, 1), :INFORMACAO, :CONTEUDO, :DESCRICAO, :ID_FUNCIONARIO)");

// Binds the parameters that kGravaLinha and kInsereLinha have in common, so both must keep these
// four names. Empty texts become null through AtribuiParametro: an empty description then lets the
// coalesce in kGravaLinha keep the stored one, while an empty content is stored as null.
void vinculaLinha(Query &q, const QString &informacao, const QString &conteudo, const QString &descricao,
                  int idFuncionario)
{
    AtribuiParametro(q, QStringLiteral("INFORMACAO"), platform::ftString, informacao, false);
    AtribuiParametro(q, QStringLiteral("CONTEUDO"), platform::ftString, conteudo, false);
    AtribuiParametro(q, QStringLiteral("DESCRICAO"), platform::ftString, descricao, false);
    q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
}

// Writes the row. When another station inserted the same key meanwhile, the insert meets its row on the
// unique key once that station has committed: the statement then runs again and updates that row.
void gravaLinha(Connection &conexao, Transaction *transacao, const QString &informacao,
                const QString &conteudo, const QString &descricao, int idFuncionario)
{
    Query gravador(conexao, kGravaLinha, transacao);
    vinculaLinha(gravador, informacao, conteudo, descricao, idFuncionario);
    try {
        gravador.execute();
    } catch (const platform::db::DbError &erro) {
        // Only a clash on the unique key is worth a second run; any other error goes straight to
        // the caller.
        if (!erro.isUniqueViolation())
            throw;
        // The values are still bound, so the statement can simply run again. There is one retry:
        // an error in this second run is not caught here.
        gravador.execute();
    }
}

// The columns of TB_FUNC_MOD_PARAMETRO_SIS that hold one setting each.
bool colunaDeParametroDeModulo(const QString &coluna)
{
    // GravaParametroModuloFuncionario pastes the column name into its SQL, since an identifier
    // cannot be bound. A new settings column must be added to this list before it can be written.
    static const QStringList colunas = {
        QStringLiteral("FILTRO_DESC"),     QStringLiteral("FILTRO_WHERE"),   QStringLiteral("FONTE_NOME"),
        QStringLiteral("FONTE_COR"),       QStringLiteral("FONTE_TAMANHO"),  QStringLiteral("FONTE_ESTILO"),
        QStringLiteral("PESQUISA_0"),      QStringLiteral("PESQUISA_1"),     QStringLiteral("PESQUISA_2"),
        QStringLiteral("PESQUISA_3"),      QStringLiteral("PESQUISA_4"),     QStringLiteral("PESQUISA_5"),
        QStringLiteral("PESQUISA_6"),      QStringLiteral("PESQUISA_7"),     QStringLiteral("PESQUISA_8"),
        QStringLiteral("PESQUISA_9"),      QStringLiteral("ORDENADO_POR"),   QStringLiteral("DETALHES"),
        QStringLiteral("FILTRO_INICIAL"),  QStringLiteral("COR_LISTRA"),     QStringLiteral("TIPO_PESQUISA"),
        QStringLiteral("STATUS_PESQUISA"), QStringLiteral("PESQUISA_TODAS"),
    };
    return colunas.contains(coluna, Qt::CaseInsensitive);
}

} // namespace

QString MontaSQLParametro()
{
    // The descending order puts a personal row ahead of the shared row 0, which makes the first
    // row the one that counts. For employee 7 with rows 7 and 0, row 7 answers; with row 0 alone,
    // that one does. A personal row with empty content still hides the shared value.
    return QStringLiteral("select PAR.CONTEUDO from TB_PARAMETRO PAR where PAR.INFORMACAO = :INFORMACAO "
                          "and (PAR.ID_FUNCIONARIO = :ID_FUNCIONARIO or PAR.ID_FUNCIONARIO = 0) "
                          "order by PAR.ID_FUNCIONARIO desc");
}

QString LeParametro(Connection &conexao, const QString &informacao, int idFuncionario, bool transacaoPropria)
{
    try {
        // Tested before `transacaoPropria`, so that argument has no effect while a pool scope is
        // active on the connection.
        if (platform::db::QueryPoolScope::isActiveOn(conexao)) {
            // A long run keeps the statement prepared and reads in its scope's read-only read-committed
            // transaction: what a transaction of its own (or the query's own autocommit one) would see,
            // without preparing the statement or starting and committing a transaction once per key.
            platform::db::ReusedQuery query(conexao, MontaSQLParametro());
            query->param(QStringLiteral("INFORMACAO")).setString(informacao);
            query->param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
            query->open();
            return query->eof() ? QString() : query->field(QStringLiteral("CONTEUDO")).asString();
        }
        if (!transacaoPropria)
            return leValor(conexao, nullptr, informacao, idFuncionario);
        Transaction transacao(conexao, TransactionOptions::readOnlyCommitted());
        return leValor(conexao, &transacao, informacao, idFuncionario);
    } catch (const platform::db::DbError &erro) {
        // After the report the caller gets the same empty text as for a key without a row, so an
        // empty answer does not prove that the parameter is missing.
        RelataErroBanco(QStringLiteral("LeParametro"), erro, &conexao);
        return QString();
    }
}

QString LeParametroTransacao(Connection &conexao, Transaction &transacao, const QString &informacao,
                             int idFuncionario)
{
    // Runs in the caller's transaction and therefore sees values written there but not yet
    // committed.
    return leValor(conexao, &transacao, informacao, idFuncionario);
}

// Personal rows are left out, so no employee's override shows up here. Keys without a shared row
// are absent from the result, and contents are trimmed, which leValor does not do.
QHash<QString, QString> LeParametrosCompartilhados(Connection &conexao, platform::db::Transaction &transacao,
                                                   const QStringList &chaves)
{
    QHash<QString, QString> v;
    platform::db::ConsultaPorLotes<QString>(
        conexao, transacao,
        QStringLiteral("select INFORMACAO, CONTEUDO from TB_PARAMETRO where ID_FUNCIONARIO = 0 "
                       "and INFORMACAO in (%1)"),
        std::vector<QString>(chaves.begin(), chaves.end()),
        [&](platform::db::Query &q) { v.insert(q.field(0).asString(), q.field(1).asString().trimmed()); });
    return v;
}

// Follows the same rule as LeParametro, falling back to the shared row, but a database error gives
// an empty text with no report. It also starts a transaction for each call, even inside a pool
// scope.
QString LeParametroFuncionario(Connection &conexao, const QString &informacao, int idFuncionario)
{
    try {
        Transaction transacao(conexao, TransactionOptions::readOnlyCommitted());
        return leValor(conexao, &transacao, informacao, idFuncionario);
    } catch (const platform::db::DbError &) {
        return QString();
    }
}

// Returns true when the write failed and false when it worked, the reverse of
// GravaParametroFuncionario; a caller that moves from one to the other must turn its test round.
bool GravaParametro(Connection &conexao, const QString &informacao, const QString &conteudo,
                    const QString &descricao, int idFuncionario, bool transacaoPropria)
{
    try {
        // Filled only on request. It is declared outside the if so that the transaction lives
        // through the write and the commit; when it stays empty, gravaLinha gets a null
        // transaction and no explicit commit follows.
        std::optional<Transaction> transacao;
        if (transacaoPropria)
            transacao.emplace(conexao, TransactionOptions::readWrite());
        gravaLinha(conexao, transacao ? &*transacao : nullptr, informacao, conteudo, descricao,
                   idFuncionario);
        if (transacao)
            transacao->commit();
        return false;
    } catch (const platform::db::DbError &erro) {
        RelataErroBanco(QStringLiteral("GravaParametrizacao"), erro, &conexao);
        return true;
    }
}

void GravaParametroTransacao(Connection &conexao, Transaction &transacao, const QString &informacao,
                             const QString &conteudo, const QString &descricao, int idFuncionario)
{
    // Nothing is committed here: the row is kept or lost with the rest of the caller's
    // transaction.
    gravaLinha(conexao, &transacao, informacao, conteudo, descricao, idFuncionario);
}

void GravaParametroNovoTransacao(Connection &conexao, Transaction &transacao, const QString &informacao,
                                 const QString &conteudo, const QString &descricao, int idFuncionario)
{
    // Suited to keys expected to have no row yet, as it skips the lookups of kGravaLinha. If the
    // row does exist, the cost is one failed insert before gravaLinha updates it.
    Query insercao(conexao, kInsereLinha, &transacao);
    vinculaLinha(insercao, informacao, conteudo, descricao, idFuncionario);
    try {
        insercao.execute();
    } catch (const platform::db::DbError &erro) {
        // another station wrote the key meanwhile: its row is written over as any stored row is
        if (!erro.isUniqueViolation())
            throw;
        gravaLinha(conexao, &transacao, informacao, conteudo, descricao, idFuncionario);
    }
}

void GravaParametroTodasLinhas(Connection &conexao, Transaction &transacao, const QString &informacao,
                               const QString &conteudo, const QString &descricao)
{
    // There is no employee condition, so personal rows get the new content along with the shared
    // one and none keeps an older value. Their descriptions are left alone.
    Query q(conexao,
            QStringLiteral("update TB_PARAMETRO set CONTEUDO = :CONTEUDO where INFORMACAO = :INFORMACAO"),
            &transacao);
    // Stores an empty content as null, the same form vinculaLinha gives it.
    if (conteudo.isEmpty())
        q.param(QStringLiteral("CONTEUDO")).setNull();
    else
        q.param(QStringLiteral("CONTEUDO")).setString(conteudo);
    q.param(QStringLiteral("INFORMACAO")).setString(informacao);
    q.execute();
    // No row touched means that nobody has the key yet, so the shared row is created. The
    // description is used in this case alone.
    if (q.rowsAffected() == 0)
        gravaLinha(conexao, &transacao, informacao, conteudo, descricao, 0);
}

// Returns true once the write is committed. A database error is answered with false and no report,
// so the caller has to check the result if the failure matters.
bool GravaParametroFuncionario(Connection &conexao, const QString &informacao, const QString &conteudo,
                               const QString &descricao, int idFuncionario)
{
    try {
        Transaction transacao(conexao, TransactionOptions::readWrite());
        gravaLinha(conexao, &transacao, informacao, conteudo, descricao, idFuncionario);
        transacao.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

// Converts the value to the field type and binds it. False means that no value was bound, which
// covers both an optional empty value set to null and a required one that was missing; it is an
// error only in the second case.
bool AtribuiParametro(Query &query, const QString &nomeParametro, platform::FieldType tipo,
                      const QVariant &valor, bool obrigatorio)
{
    using namespace platform;
    db::Param &parametro = query.param(nomeParametro);
    const QString texto = valor.isNull() ? QString() : valor.toString();
    if (texto.isEmpty()) {
        if (obrigatorio) {
            // The parameter is left untouched rather than set to null, so the caller has to stop
            // on false before it runs the statement.
            messageHook().showMessage(
                QStringLiteral("Campo obrigatório não informado (%1)").arg(nomeParametro),
                MessageKind::Information, QString());
            return false;
        }
        parametro.setNull();
        return false;
    }

    switch (tipo) {
    case ftString:
        parametro.setString(texto);
        break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        parametro.setInteger(StrToInt64(texto));
        break;
    case ftFloat:
        // A variant that already holds a double is taken as it is, without going through text and
        // back; the date cases below treat their own types likewise.
        parametro.setDouble(valor.typeId() == QMetaType::Double ? valor.toDouble() : StrToFloat(texto));
        break;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        parametro.setCurrency(StrToCurr(texto));
        break;
    case ftDate:
        parametro.setDate(valor.typeId() == QMetaType::QDate ? valor.toDate() : StrToDate(texto).date());
        break;
    case ftTime:
        parametro.setTime(valor.typeId() == QMetaType::QTime ? valor.toTime()
                                                             : TDateTime(valor.toDouble()).time());
        break;
    case ftDateTime:
    case ftTimeStamp:
        if (valor.typeId() == QMetaType::QDateTime)
            parametro.setDateTime(valor.toDateTime());
        else
            parametro.setDateTime(StrToDateTime(texto));
        break;
    case ftBlob:
        // A byte array is stored byte for byte, any other value as the UTF-8 bytes of its text.
        parametro.setBlob(valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : texto.toUtf8());
        break;
    default:
        return true; // the caller only passes other types with empty values
    }
    return true;
}

bool GravaValidadeCertificado(Connection &conexao, const QString &informacao, const QString &data)
{
    static const std::pair<const char *, const char *> documentos[] = {
        {"VALIDADE_CERTIFICADO_NFE", "NFe"},   {"VALIDADE_CERTIFICADO_NFCE", "NFCe"},
        {"VALIDADE_CERTIFICADO_NFSE", "NFSe"}, {"VALIDADE_CERTIFICADO_MDFE", "MDFe"},
        {"VALIDADE_CERTIFICADO_CTE", "CTe"},
    };
    QString documento;
    // The key picks the document named in the description: VALIDADE_CERTIFICADO_NFCE gives
    // "Validade do certificado digital da NFCe".
    for (const auto &[chave, nome] : documentos) {
        if (informacao == QLatin1String(chave))
            documento = QString::fromLatin1(nome);
    }
    // Written for employee 0, the shared row, so the date applies to everyone without a personal
    // row for the key.
    GravaParametroFuncionario(conexao, informacao, data,
                              QStringLiteral("Validade do certificado digital da ") + documento, 0);
    return true;
}

bool GravaParametroModuloFuncionario(Connection &conexao, int idFuncionario, int idModulo,
                                     const QString &coluna, const QString &valor)
{
    // Must come before the statement is built, because the name goes into the SQL as plain text.
    if (!colunaDeParametroDeModulo(coluna))
        return false;
    try {
        // Each %1 takes the column name, so FONTE_COR becomes both the column and its parameter
        // :FONTE_COR. On an existing row the statement sets just the columns it lists, and the
        // other settings of that employee and module stay as they were.
        Query query(
            conexao,
            QStringLiteral("update or insert into TB_FUNC_MOD_PARAMETRO_SIS (%1, ID_MODULO, ID_FUNCIONARIO) "
                           "values (:%1, :ID_MODULO, :ID_FUNCIONARIO) matching (ID_FUNCIONARIO, ID_MODULO)")
                .arg(coluna.toUpper()));
        query.param(coluna).setString(valor);
        query.param(QStringLiteral("ID_MODULO")).setInteger(idModulo);
        query.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        query.execute();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

std::optional<int> TipoPesquisaModuloFuncionario(Connection &conexao, int idFuncionario, int idModulo)
{
    Query q(conexao, QStringLiteral("select TIPO_PESQUISA from TB_FUNC_MOD_PARAMETRO_SIS where "
                                    "ID_FUNCIONARIO = :F and ID_MODULO = :M"));
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.param(QStringLiteral("M")).setInteger(idModulo);
    q.open();
    // A missing row and a null both mean that no mode was saved. This needs an empty optional and
    // not a number, since 0 is itself a valid mode.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    const int modo = q.field(0).asInteger();
    // A stored number outside 0 to 2 is treated as not saved, so callers can rely on the range.
    if (modo < 0 || modo > 2)
        return std::nullopt;
    return modo;
}

// Looks for the mode in three steps: the one saved for this employee and module, then the
// TIPO_PESQUISA parameter, personal or shared, and last the fixed 1. Every path ends in 0, 1 or 2.
int ModoPesquisaFuncionario(Connection &conexao, int idFuncionario, int idModulo)
{
    try {
        // The test is on the optional and not on the number, so a saved 0 is returned instead of
        // being passed over.
        if (const auto salvo = TipoPesquisaModuloFuncionario(conexao, idFuncionario, idModulo))
            return *salvo;
    } catch (const std::exception &) {
        // no saved mode readable: the setting decides
    }
    const QString p =
        LeParametroFuncionario(conexao, QStringLiteral("TIPO_PESQUISA"), idFuncionario).trimmed();
    if (p.compare(QLatin1String("INTEIRO"), Qt::CaseInsensitive) == 0)
        return 0;
    if (p.compare(QLatin1String("CONTENDO"), Qt::CaseInsensitive) == 0)
        return 2;
    // Any other text gives 1, including the empty one that LeParametroFuncionario answers for a
    // missing key or a failed read.
    return 1;
}

} // namespace tavil::shared
