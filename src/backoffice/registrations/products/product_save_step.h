#pragma once

#include <optional>

#include <QString>

#include "backoffice/registrations/products/product_writer.h"
#include "platform/core/currency.h"
#include "platform/core/message_hook.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

// What the steps of one product save share: the failure a step raises (the transaction is rolled back and
// the report made), the parameter helpers, and the record, the context and the transaction with the
// statement helpers.
namespace tavil::backoffice::gravacao_produto {

// A failure of one step of the save: the transaction is rolled back and the report made.
struct FalhaEtapa
{
    QString erroPrincipal, erroLinha;
    bool conflito = false;
    QString mensagemPropria; // the step's own message, shown before the report
    platform::MessageKind tipoPropria = platform::MessageKind::Information;
    // A row another station held past the save's lock wait: its own message says so, and nothing else.
    bool emUso = false;
};

bool ehConflito(const platform::db::DbError &e);

void bindTexto(platform::db::Query &q, const char *nome, const QString &valor);
void bindInteiroOuNulo(platform::db::Query &q, const char *nome, int valor, int minimo = 1);
void bindValor(platform::db::Query &q, const char *nome, std::optional<platform::Currency> valor);

QString primeiraLetra(const QString &texto);

class TEtapaGravacaoProduto
{
public:
    TEtapaGravacaoProduto(TCadastroProduto &c, const TContextoGravacaoProduto &ctx,
                          platform::db::Transaction &tr);

protected:
    platform::db::Query nova(const QString &sql) { return platform::db::Query(m_con, sql, &m_tr); }

    // Runs a statement of the identifier's rows: a failure is reported as the row error.
    template <typename F> void etapaLinha(F &&f)
    {
        try {
            f();
        } catch (const platform::db::DbError &e) {
            FalhaEtapa falha;
            falha.erroLinha = e.message();
            falha.conflito = ehConflito(e);
            throw falha;
        }
    }

    void executa(const QString &sql, int id);

    // Runs a statement on a row another station may hold (a till's sale of the product, another save): it
    // waits for that station within the save's lock wait and, once it has ended, runs again on the row as
    // committed. A wait that ran out on a row still held throws FalhaEtapa (emUso) saying that `oQue` is in
    // use at another station; any other error is raised as it came.
    void executaNaVez(platform::db::Query &q, const QString &oQue);

    // The update `completa` (every column of `colunas` bound, and the key `chave`) of one row of `tabela`,
    // writing only the columns that changed: those bound differently in `antes` (the same statement bound
    // with the row as loaded) or, without it, from the row as stored. Nothing changed writes nothing and
    // leaves the row untouched; otherwise as executaNaVez.
    void atualizaAlterado(platform::db::Query &completa, platform::db::Query *antes, const QString &tabela,
                          const QString &chave, const QStringList &colunas, const QString &oQue);
    // "O produto 12 - CANETA AZUL".
    QString nomeDoProduto() const;
    // A key from the generator; a failure is reported as the main error.
    int chaveNova(const QString &gerador, bool pesado);

    TCadastroProduto &m_c;
    const TContextoGravacaoProduto &m_ctx;
    platform::db::Connection &m_con;
    platform::db::Transaction &m_tr;
};

} // namespace tavil::backoffice::gravacao_produto
