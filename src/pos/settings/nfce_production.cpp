/*
 * Cancels the homologation sales one at a time and collects a reason for each that fails.
 * VendasHomologacaoNFCe supplies the work list, CancelaVendasHomologacaoNFCe walks it with one
 * transaction per entry, and MensagemFalhaProducaoNFCe turns the failures into one text. An empty
 * failure list means that every listed entry was committed.
 */
#include "pos/settings/nfce_production.h"

#include <mutex>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_vendas_modelo.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

// The messages of one cancellation, kept as its reason instead of being shown.
class TColetaMensagens : public platform::MessageHook
{
public:
    void showMessage(const QString &text, platform::MessageKind, const QString &) override
    {
        std::lock_guard lock(m_mutex);
        m_textos << text;
    }
    // A question is recorded like a message and answered No at once, so the cancellation neither
    // waits for a user nor goes ahead on an assumed consent.
    int ask(const QString &text, const QString &, int) override
    {
        std::lock_guard lock(m_mutex);
        m_textos << text;
        return platform::AnswerNo;
    }
    // Joins the texts into a single line: "A\rB" and "C" give "A B C". Line breaks must go because
    // the final message uses them to separate sales.
    QString texto() const
    {
        std::lock_guard lock(m_mutex);
        return m_textos.join(QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_textos;
};

} // namespace

QList<TVendaHomologacaoNFCe> VendasHomologacaoNFCe(db::Connection &conexao)
{
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    QList<TVendaHomologacaoNFCe> r;
    for (const TDocumentoHomologacaoVenda &d : DocumentosHomologacaoNFCe(tr))
        r.append({d.idNFVenda, d.idRegistro, d.status});
    tr.commit();
    return r;
}

QList<TFalhaCancelamentoHomologacao> CancelaVendasHomologacaoNFCe(db::Connection &conexao, int idFuncionario)
{
    QList<TFalhaCancelamentoHomologacao> falhas;
    QList<int> canceladas; // a sale of two homologation rows is cancelled once
    // The list is complete and its transaction committed before the first cancellation starts, so
    // the loop does not read rows it is changing.
    for (const TVendaHomologacaoNFCe &v : VendasHomologacaoNFCe(conexao)) {
        auto coleta = std::make_shared<TColetaMensagens>();
        try {
            db::Transaction tr(conexao);
            // With sale 10 listed for rows 501 and 502, the first turn cancels the sale and
            // renames 501; the second finds 10 in canceladas and renames 502 alone.
            if (v.status != QLatin1String("C") && !canceladas.contains(v.idNFVenda)) {
                platform::TThreadMessageHook desvio(coleta);
                if (!shared::CancelaNotaFiscal(v.idNFVenda, QStringLiteral("NFVENDA"), idFuncionario, false, true,
                                               &conexao, &tr)) {
                    tr.rollback();
                    const QString motivo = coleta->texto();
                    falhas.append({v.idNFVenda, motivo.isEmpty() ? QStringLiteral("o cancelamento foi recusado.")
                                                                 : motivo});
                    continue;
                }
            }
            TiraChaveHomologacao(tr, v.idRegistro);
            tr.commit();
            // Noted after the commit, so that a sale whose transaction failed is tried again at
            // its next row.
            canceladas << v.idNFVenda;
        } catch (const std::exception &e) {
            falhas.append({v.idNFVenda, QString::fromUtf8(e.what()).simplified()});
        }
    }
    return falhas;
}

QString MensagemFalhaProducaoNFCe(const QList<TFalhaCancelamentoHomologacao> &falhas)
{
    QString m = QStringLiteral("Não foi possível cancelar as notas fiscais emitidas em homologação. Ambiente não "
                               "será alterado para produção.");
    for (const TFalhaCancelamentoHomologacao &f : falhas)
        m += QStringLiteral("\rVenda %1: %2").arg(f.idNFVenda).arg(f.motivo);
    return m;
}

} // namespace tavil::pos
