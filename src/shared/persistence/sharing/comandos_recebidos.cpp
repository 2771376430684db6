#include "shared/persistence/sharing/comandos_recebidos.h"

#include <map>
#include <memory>

#include <QRegularExpression>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/persistence/schema/crud_object.h"
#include "shared/persistence/schema/statement_runners.h"

namespace tavil::shared {

using namespace platform;

std::vector<TFalhaComando> ExecutarComandosRecebidos(const std::vector<TComandoRecebido *> &comandos,
                                                     db::Connection &conexao)
{
    // One transaction for the run: a failing statement leaves nothing behind (each statement is atomic)
    // and the run goes on, so the others stay as when each is committed on its own, without a commit
    // (and a disk flush) per row.
    std::vector<TFalhaComando> falhas;
    if (comandos.empty())
        return falhas;
    db::Transaction transacao(conexao);
    std::map<QString, std::unique_ptr<db::Query>> preparadas; // one prepared statement per text
    for (std::size_t i = 0; i < comandos.size(); ++i) {
        const TComandoRecebido &c = *comandos[i];
        try {
            RastrearComando(c.texto);
            auto &q = preparadas[c.comando.sql];
            if (!q) {
                q = std::make_unique<db::Query>(conexao, &transacao);
                q->setSql(c.comando.sql);
            }
            c.comando.vincular(*q);
            q->execute();
            if (c.atualizacao && q->rowsAffected() == 0)
                falhas.push_back({int(i), QStringLiteral("Nenhum registro encontrado para atualizar")});
        } catch (const std::exception &e) {
            falhas.push_back({int(i), textoErro(e)});
        }
    }
    transacao.commit();
    return falhas;
}

void aplicarNaoGerarLog(TComandoRecebido &comando, bool gerarLog)
{
    static const QRegularExpression vinculo(QStringLiteral("\\bNAOGERARLOG = :P(\\d+)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto it = vinculo.globalMatch(comando.comando.sql); it.hasNext();) {
        const auto m = it.next();
        const std::size_t indice = m.captured(1).toULongLong();
        if (indice >= comando.comando.parametros.size())
            continue;
        QVariant &valor = comando.comando.parametros[indice].valor;
        const bool nulo = !valor.isValid() || valor.isNull();
        if (!gerarLog && (nulo || valor.toLongLong() == 0))
            valor = qint64(1);
        else if (gerarLog && nulo)
            valor = qint64(0);
    }
    QString &texto = comando.texto;
    if (gerarLog) {
        texto.replace(QStringLiteral("NAOGERARLOG = null"), QStringLiteral("NAOGERARLOG = 0"),
                      Qt::CaseInsensitive);
    } else {
        texto.replace(QStringLiteral("NAOGERARLOG = null"), QStringLiteral("NAOGERARLOG = 1"),
                      Qt::CaseInsensitive);
        texto.replace(QStringLiteral("NAOGERARLOG = 0"), QStringLiteral("NAOGERARLOG = 1"),
                      Qt::CaseInsensitive);
    }
    texto = RemoverQuebrasDeLinha(texto);
}

} // namespace tavil::shared
