#include "backoffice/registrations/products/product_save_step.h"

#include "platform/db/transaction.h"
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
    return e.isDeadlock() || e.contains(QStringLiteral("deadlock"));
}

void bindTexto(Query &q, const char *nome, const QString &valor)
{
    if (valor.isEmpty())
        q.param(QLatin1String(nome)).setNull();
    else
        q.param(QLatin1String(nome)).setString(valor);
}
void bindInteiroOuNulo(Query &q, const char *nome, int valor, int minimo)
{
    if (valor < minimo)
        q.param(QLatin1String(nome)).setNull();
    else
        q.param(QLatin1String(nome)).setInteger(valor);
}
void bindValor(Query &q, const char *nome, std::optional<Currency> valor)
{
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
    Query q = nova(sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

int TEtapaGravacaoProduto::chaveNova(const QString &gerador, bool pesado)
{
    try {
        const int chave = shared::GeraCodigoCompartilhado(m_con, gerador, pesado);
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
