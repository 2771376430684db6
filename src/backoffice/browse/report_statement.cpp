/*
 * Decides whether a report's SQL text is one plain query, runs it to count its rows, and hands a
 * finished report from one window to the next. The text check works on a blanked copy of the same
 * length, so positions found there cut the original. Executa repeats that check, lets the server
 * classify the statement and turns database errors into ERelatorioRecusado. A run and Cancela
 * share the open connection and the cancel flag under m_trava. The handover is a single slot with
 * its own lock.
 */
#include "backoffice/browse/report_statement.h"

#include <QRegularExpression>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

namespace {

// The server's "no permission for <access> to <object>" (isc_no_priv).
constexpr long kSemPermissao = 335544352;

// Calls that change the database's state even inside a read-only transaction, looked for in the
// statement's own words (comments and quoted texts already blanked out).
bool TemChamadaProibida(const QString &limpo)
{
    static const QRegularExpression proibidas(
        QStringLiteral("\\bGEN_ID\\b|\\bNEXT\\s+VALUE\\s+FOR\\b|\\bRDB\\$SET_CONTEXT\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return proibidas.match(limpo).hasMatch();
}

} // namespace

QString ComandoRelatorioPermitido(const QString &sql)
{
    // the text with comments and quoted parts blanked out, so that only the statement's own words remain
    QString limpo = sql;
    // Position of the first ";" outside comments and quotes, or -1 while none was seen.
    int fimComando = -1;
    for (int i = 0; i < limpo.size(); ++i) {
        const QChar c = limpo[i];
        const QChar prox = i + 1 < limpo.size() ? limpo[i + 1] : QChar();
        if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            while (i < limpo.size() && limpo[i] != QLatin1Char('\n'))
                limpo[i++] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            const int f = limpo.indexOf(QLatin1String("*/"), i + 2);
            if (f < 0)
                return {};
            for (; i < f + 2; ++i)
                limpo[i] = QLatin1Char(' ');
            // The blanking loop ends one past the comment; this step back balances the ++i of the
            // outer loop.
            --i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int f = i + 1;
            while (true) {
                f = limpo.indexOf(c, f);
                if (f < 0)
                    return {};
                // A doubled quote is an escaped quote inside the text, not its end: in 'a''b' the
                // search stops at 2, sees another quote at 3, goes on from 4 and ends at 5.
                if (f + 1 < limpo.size() && limpo[f + 1] == c) {
                    f += 2;
                    continue;
                }
                break;
            }
            for (int k = i + 1; k < f; ++k)
                limpo[k] = QLatin1Char('x');
            i = f;
        } else if (c == QLatin1Char(';')) {
            if (fimComando >= 0)
                return {};
            fimComando = i;
        } else if (fimComando >= 0 && !c.isSpace()) {
            return {}; // a second statement
        }
    }
    // Comments are already spaces here, so a statement that opens with one still matches.
    static const QRegularExpression inicio(QStringLiteral("^\\s*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!inicio.match(limpo).hasMatch() || TemChamadaProibida(limpo))
        return {};
    // Cuts the original text, with its literals intact: "select 1 from t; -- x" has the ";" at 15
    // and gives "select 1 from t".
    return (fimComando >= 0 ? sql.left(fimComando) : sql).trimmed();
}

QString ComandoRelatorioPermitidoOuErro(const QString &sql)
{
    const QString s = ComandoRelatorioPermitido(sql);
    if (s.isEmpty())
        throw platform::db::DbError(
            QStringLiteral("Comando do relatório não permitido: use uma única consulta (SELECT)."));
    return s;
}

TExecucaoRelatorio::TExecucaoRelatorio(platform::db::ConnectionParams parametros)
    : m_parametros(std::move(parametros))
{
    m_parametros.defaultTransaction = platform::db::TransactionOptions::readOnlyCommitted();
}

void TExecucaoRelatorio::Cancela()
{
    // The lock is held during the cancel call, so the run cannot withdraw and destroy the
    // connection meanwhile.
    std::lock_guard trava(m_trava);
    m_cancelada = true;
    if (m_conexao)
        m_conexao->cancelOperation();
}

bool TExecucaoRelatorio::Cancelada() const
{
    std::lock_guard trava(m_trava);
    return m_cancelada;
}

int TExecucaoRelatorio::Executa(const QString &sql, const shared::ParametrosFiltro &datas)
{
    using platform::db::DbError;
    {
        // Each run starts with a cleared flag. A Cancela that comes after this and before the
        // connection is published is still seen below.
        std::lock_guard trava(m_trava);
        m_cancelada = false;
    }
    const auto recusa = [](TFalhaRelatorio falha, const QString &detalhe = {}) {
        switch (falha) {
        case TFalhaRelatorio::Escrita:
            return ERelatorioRecusado{falha, kMensagemRelatorioEscrita};
        case TFalhaRelatorio::Sintaxe:
            return ERelatorioRecusado{falha, kMensagemRelatorioSintaxe + detalhe};
        case TFalhaRelatorio::Protegido:
            return ERelatorioRecusado{falha, kMensagemRelatorioProtegido + detalhe};
        case TFalhaRelatorio::Cancelada:
            break;
        }
        return ERelatorioRecusado{TFalhaRelatorio::Cancelada, kMensagemRelatorioCancelado};
    };
    // The order matters: a cancelled run is reported as such whatever error it ended with.
    // Cancelada takes m_trava, so this must not be called with that lock held.
    const auto falhaDe = [&](const DbError &e) {
        if (e.isCancelled() || Cancelada())
            return recusa(TFalhaRelatorio::Cancelada);
        if (e.isReadOnlyViolation())
            return recusa(TFalhaRelatorio::Escrita);
        // A missing right to read or execute means protected data; a missing right of another
        // kind, such as INSERT, counts as an attempt to write.
        if (e.hasCode(kSemPermissao))
            return e.message().contains(QLatin1String("SELECT access")) ||
                           e.message().contains(QLatin1String("EXECUTE access"))
                       ? recusa(TFalhaRelatorio::Protegido, e.message())
                       : recusa(TFalhaRelatorio::Escrita);
        return recusa(TFalhaRelatorio::Sintaxe, e.message());
    };

    platform::db::Connection conexao(m_parametros);
    try {
        conexao.open();
    } catch (const DbError &e) {
        throw recusa(TFalhaRelatorio::Sintaxe, e.message());
    }
    {
        std::lock_guard trava(m_trava);
        m_conexao = &conexao;
        if (m_cancelada)
            conexao.cancelOperation(); // asked for before the run began: stops it at once
    }
    // Declared after the connection, so it is destroyed before it: m_conexao is null again by the
    // time the connection goes, on a normal return and on a throw.
    struct Solta
    {
        TExecucaoRelatorio *e;
        ~Solta()
        {
            std::lock_guard trava(e->m_trava);
            e->m_conexao = nullptr;
        }
    } solta{this};

    platform::db::Transaction transacao(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, &transacao);
    const QString comando = ComandoRelatorioPermitido(sql);
    if (comando.isEmpty()) {
        // Not one plain query: what the server makes of it tells a write from a mistyped statement.
        q.setSql(sql);
        try {
            q.prepare();
        } catch (const DbError &e) {
            throw falhaDe(e);
        }
        // The server accepted the text but the check above did not, so it is refused as a write
        // without being executed.
        throw recusa(TFalhaRelatorio::Escrita);
    }
    int linhas = 0;
    try {
        q.setSql(comando);
        // This throw is not a DbError, so the catch below lets it through unchanged.
        if (q.prepare() != platform::db::StatementKind::Select)
            throw recusa(TFalhaRelatorio::Escrita);
        for (const QString &nome : q.paramNames()) {
            // A parameter with no matching date stays null; names match without regard to case.
            q.param(nome).setNull();
            for (const auto &[parametro, valor] : datas)
                if (parametro.compare(nome, Qt::CaseInsensitive) == 0)
                    q.param(nome).setDate(valor.toDate());
        }
        for (q.open(); !q.eof(); q.next())
            ++linhas;
        q.close();
        // Nothing was written, so there is nothing to commit.
        transacao.rollback();
    } catch (const DbError &e) {
        throw falhaDe(e);
    }
    return linhas;
}

namespace {
std::mutex travaEntrega;
std::optional<TRelatorioGerador> relatorioEntregue;
} // namespace

void EntregaRelatorioGerador(TRelatorioGerador relatorio)
{
    std::lock_guard trava(travaEntrega);
    // A report not yet taken is replaced.
    relatorioEntregue = std::move(relatorio);
}

bool RelatorioGeradorPendente()
{
    std::lock_guard trava(travaEntrega);
    return relatorioEntregue.has_value();
}

std::optional<TRelatorioGerador> RetiraRelatorioGerador()
{
    std::lock_guard trava(travaEntrega);
    std::optional<TRelatorioGerador> r = std::move(relatorioEntregue);
    // Moving from an optional leaves it holding a value; without the reset
    // RelatorioGeradorPendente would still answer true.
    relatorioEntregue.reset();
    return r;
}

} // namespace tavil::backoffice
