#include "backoffice/finance/receivables/reenvio_boletos.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::contas {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

QString PalavraAcaoBoleto(TAcaoBoleto acao)
{
    return acao == TAcaoBoleto::Reenviar ? QStringLiteral("reenviar") : QStringLiteral("cancelar");
}

TResultadoBoletos ReenviaCancelaBoletos(Connection &conexao, TAcaoBoleto acao, const QList<TContaMarcada> &contas)
{
    TResultadoBoletos r;
    Transaction t(conexao);
    try {
        Query le(conexao, QStringLiteral("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = :ID"), &t);
        Query muda(conexao,
                   acao == TAcaoBoleto::Reenviar
                       ? QStringLiteral("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'R' where ID_CTAREC = :ID")
                       : QStringLiteral("delete from TB_CTAREC_BOLETO where ID_CTAREC = :ID"),
                   &t);
        for (const TContaMarcada &c : contas) {
            le.close();
            le.param(QStringLiteral("ID")).setInteger(c.idContaReceber);
            le.open();
            if (le.eof()) {
                r.semBoleto << c.documento;
                continue;
            }
            const QString estado = le.field(0).asString().trimmed();
            if ((estado == QLatin1String("S") && acao == TAcaoBoleto::Cancelar) ||
                (estado == QLatin1String("N") && acao == TAcaoBoleto::Reenviar)) {
                r.recusadas << c.documento;
                continue;
            }
            muda.param(QStringLiteral("ID")).setInteger(c.idContaReceber);
            muda.execute();
        }
        t.commit();
        r.gravado = true;
    } catch (const DbError &) {
        t.rollback();
        r = TResultadoBoletos();
    }
    return r;
}

QString MensagemBoletos(TAcaoBoleto acao, const TResultadoBoletos &r)
{
    const QString gravado = QStringLiteral("Dados gravados com sucesso.");
    if (r.semBoleto.isEmpty() && r.recusadas.isEmpty())
        return gravado;
    QString m = gravado + QStringLiteral("\r\r\n") +
                (acao == TAcaoBoleto::Cancelar ? QStringLiteral("Alguns boletos não foram cancelados.")
                                               : QStringLiteral("Alguns boletos não foram reenviados.")) +
                QStringLiteral("\r\r\n");
    if (!r.semBoleto.isEmpty())
        m += QStringLiteral("Documentos: ") + r.semBoleto.join(QStringLiteral(", ")) +
             QStringLiteral("\r\nMotivo: Não possuem boletos gerados.");
    if (!r.semBoleto.isEmpty() && !r.recusadas.isEmpty())
        m += QStringLiteral("\r\r\n");
    if (!r.recusadas.isEmpty())
        m += QStringLiteral("Documentos: ") + r.recusadas.join(QStringLiteral(", ")) + QStringLiteral("\r\n") +
             (acao == TAcaoBoleto::Cancelar ? QStringLiteral("Motivo: Boletos já transmitidos.")
                                            : QStringLiteral("Motivo: Boletos ainda não enviados em remessa."));
    return m;
}

} // namespace tavil::backoffice::contas
