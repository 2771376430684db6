/*
 * Gives the steps of a product save their parameter binding, new keys and row updates, with the
 * statements built by nova running in the one transaction passed in. A row update goes through
 * atualizaAlterado, which finds the columns that differ, builds an update of just those and hands
 * it to executaNaVez, which repeats it on update conflicts. Failures leave as FalhaEtapa, ready
 * for the report, or as the DbError itself, so a caller must be ready for both.
 */
#include "backoffice/registrations/products/product_save_step.h"

#include <QStringList>

#include "platform/db/transaction.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/db/shared_keys.h"

namespace tavil::backoffice::gravacao_produto {

using platform::Currency;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

TEtapaGravacaoProduto::TEtapaGravacaoProduto(TCadastroProduto &c, const TContextoGravacaoProduto &ctx,
                                             Transaction &tr)
    : m_c(c), m_ctx(ctx), m_con(*ctx.conexao), m_tr(tr)
{
}

bool ehConflito(const DbError &e)
{
    // The message is searched too, so an error that only names a deadlock in its text also counts
    // as a conflict.
    return e.isDeadlock() || e.contains(QStringLiteral("deadlock"));
}

void bindTexto(Query &q, const char *nome, const QString &valor)
{
    // An empty text is stored as NULL; one made only of spaces is not empty and is bound as it is.
    if (valor.isEmpty())
        q.param(QLatin1String(nome)).setNull();
    else
        q.param(QLatin1String(nome)).setString(valor);
}
void bindInteiroOuNulo(Query &q, const char *nome, int valor, int minimo)
{
    // With the default minimum of 1 a key of 0 becomes NULL; with a minimum of 0, 0 is written and
    // -1 becomes NULL.
    if (valor < minimo)
        q.param(QLatin1String(nome)).setNull();
    else
        q.param(QLatin1String(nome)).setInteger(valor);
}
void bindValor(Query &q, const char *nome, std::optional<Currency> valor)
{
    // A zero amount is still a value and is written as 0; only an empty optional gives NULL.
    if (valor)
        q.param(QLatin1String(nome)).setCurrency(*valor);
    else
        q.param(QLatin1String(nome)).setNull();
}

QString primeiraLetra(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QString() : t.left(1);
}

void TEtapaGravacaoProduto::executa(const QString &sql, int id)
{
    // The statement must name its parameter ID. A DbError passes through unchanged, so a caller
    // that wants it reported as a row error wraps the call in etapaLinha.
    Query q = nova(sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

namespace {

// Update conflicts of one row written again (each one another station's committed write).
constexpr int kTentativasNaVez = 100;

// The value bound equals the one stored. A kind whose stored form is not compared here counts as changed.
bool mesmoValor(const platform::db::Param &p, const platform::db::Field &f)
{
    using Kind = platform::db::Param::Kind;
    // NULL equals only NULL: a stored empty string against a bound NULL counts as a change.
    if (p.kind() == Kind::Null || f.isNull())
        return p.kind() == Kind::Null && f.isNull();
    // CHAR columns come back padded with spaces.
    const auto semEspacosFinais = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    switch (p.kind()) {
    case Kind::String:
    case Kind::TextBlob:
        return semEspacosFinais(f.asString()) == semEspacosFinais(p.text());
    case Kind::Integer:
        return f.asInt64() == p.integer();
    case Kind::Currency:
        // A currency parameter keeps its scaled integer, so the raw values are compared exactly,
        // without a floating-point step.
        return f.asCurrency().raw() == p.integer();
    case Kind::Double:
        return f.asDouble() == p.real();
    case Kind::Date:
        return f.asDate() == p.date();
    case Kind::Time:
        return f.asTime() == p.time();
    default:
        return false;
    }
}

bool mesmoParametro(const platform::db::Param &a, const platform::db::Param &b)
{
    // The kind is compared with the values, so a change from NULL to 0 is seen even if the
    // integers agree.
    return a.kind() == b.kind() && a.text() == b.text() && a.bytes() == b.bytes() &&
           a.integer() == b.integer() && a.real() == b.real() && a.date() == b.date() && a.time() == b.time();
}

} // namespace

QString TEtapaGravacaoProduto::nomeDoProduto() const
{
    const QString descricao = m_c.estoque.descricao.trimmed();
    return QStringLiteral("O produto %1").arg(m_c.estoque.idEstoque) +
           (descricao.isEmpty() ? QString() : QStringLiteral(" - ") + descricao);
}

void TEtapaGravacaoProduto::executaNaVez(Query &q, const QString &oQue)
{
    // The loop has no end condition: it leaves by the return or by a throw. Attempts 0 to 99 may
    // be repeated, so the failure of the 101st execution is the one raised.
    for (int tentativa = 0;; ++tentativa) {
        try {
            q.execute();
            return;
        } catch (const DbError &e) {
            QString estacao;
            // Tested before the deadlock check, so a wait that has run out is reported at once and
            // not tried again.
            if (shared::EsperaTravaEsgotada(m_con, e, &estacao)) {
                const int espera = m_tr.options().lockTimeout;
                FalhaEtapa f;
                f.erroPrincipal = e.message();
                f.emUso = true;
                f.conflito = true;
                f.mensagemPropria = shared::MensagemEmUsoOutraEstacao(
                    oQue, espera > 0 ? espera : shared::EsperaTravaSegundos(), estacao);
                f.tipoPropria = platform::MessageKind::Warning;
                throw f;
            }
            if (!e.isDeadlock() || e.isLostConnection() || tentativa >= kTentativasNaVez)
                throw;
        }
    }
}

void TEtapaGravacaoProduto::atualizaAlterado(Query &completa, Query *antes, const QString &tabela,
                                             const QString &chave, const QStringList &colunas,
                                             const QString &oQue)
{
    QStringList alteradas;
    if (antes) {
        for (const QString &c : colunas)
            if (!mesmoParametro(completa.param(c), antes->param(c)))
                alteradas << c;
    } else {
        // The columns are selected in the order of `colunas`, which is what lets field(i) below be
        // compared with colunas[i].
        Query guardada = nova(QStringLiteral("select %1 from %2 where %3 = :%3")
                                  .arg(colunas.join(QStringLiteral(", ")), tabela, chave));
        guardada.param(chave) = completa.param(chave);
        guardada.open();
        if (guardada.eof()) {
            // Without a stored row there is nothing to compare, so the update is issued with all
            // the columns.
            alteradas = colunas;
        } else {
            for (int i = 0; i < colunas.size(); ++i)
                if (!mesmoValor(completa.param(colunas[i]), guardada.field(i)))
                    alteradas << colunas[i];
        }
    }
    if (alteradas.isEmpty())
        return;
    // With columns A, B and C of which only B differs, the statement becomes "update T set B = :B
    // where K = :K".
    QStringList sets;
    for (const QString &c : alteradas)
        sets << c + QStringLiteral(" = :") + c;
    Query q = nova(QStringLiteral("update %1 set %2 where %3 = :%3")
                       .arg(tabela, sets.join(QStringLiteral(", ")), chave));
    // The whole parameter is copied, kind included, so a NULL stays a NULL.
    for (const QString &c : alteradas)
        q.param(c) = completa.param(c);
    q.param(chave) = completa.param(chave);
    executaNaVez(q, oQue);
}

int TEtapaGravacaoProduto::chaveNova(const QString &gerador, bool pesado)
{
    try {
        const int chave = shared::GeraCodigoCompartilhado(m_con, gerador, pesado);
        // Thrown inside the try on purpose: a key of zero or less takes the same way out as a
        // database error and reaches the caller as FalhaEtapa.
        if (chave <= 0)
            throw DbError(QStringLiteral("Chave não obtida de %1.").arg(gerador));
        return chave;
    } catch (const DbError &err) {
        FalhaEtapa f;
        f.erroPrincipal = err.message();
        throw f;
    }
}

} // namespace tavil::backoffice::gravacao_produto
