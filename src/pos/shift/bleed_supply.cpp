#include "pos/shift/bleed_supply.h"

#include <exception>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kTentativas = 10;

enum class TGravacao { Gravado, CaixaFechado, Recusado };

TGravacao grava(Connection &conexao, TSangriaSuprimento tipo, int iCaixa, Currency valor,
                const QString &motivo, const QDateTime &quando)
{
    const bool sangria = tipo == TSangriaSuprimento::Sangria;
    // What the posting says is shown once the transaction has ended.
    shared::TMensagensAoSair mensagens;
    Transaction t(conexao);
    const int movimento = MovimentoAberto(conexao, iCaixa, &t);
    if (movimento == 0)
        return TGravacao::CaixaFechado;
    // The stored total plus the amount, in one statement.
    Query soma(conexao,
               sangria
                   ? QStringLiteral("update TB_PDV_MOV set VLR_SANGRIA = coalesce(VLR_SANGRIA, 0) + :V where "
                                    "ID_PDV_MOV = :M and DT_HR_FECHAMENTO is null")
                   : QStringLiteral("update TB_PDV_MOV set VLR_SUPRIMENTO = coalesce(VLR_SUPRIMENTO, 0) + :V "
                                    "where ID_PDV_MOV = :M and DT_HR_FECHAMENTO is null"),
               &t);
    soma.param(QStringLiteral("V")).setCurrency(valor);
    soma.param(QStringLiteral("M")).setInteger(movimento);
    soma.execute();
    if (soma.rowsAffected() == 0)
        return TGravacao::CaixaFechado;
    Query movimenta(conexao, QStringLiteral("select MOVIMENTA_CAIXA from TB_PDV_MOV where ID_PDV_MOV = :M"),
                    &t);
    movimenta.param(QStringLiteral("M")).setInteger(movimento);
    movimenta.open();
    const bool caixaGeral = !movimenta.eof() && movimenta.field(0).asString().trimmed() == QLatin1String("S");
    movimenta.close();
    Query motivoRow(
        conexao,
        QStringLiteral("insert into TB_PDV_MOV_MOTIVO (CODIGO, ID_PDV_MOV, MOTIVO, DESCRICAO, DATAEHORA, "
                       "VALOR) values (next value for GEN_TB_PDV_MOV_MOTIVO_ID, :M, :MOTIVO, :D, :Q, :V)"),
        &t);
    motivoRow.param(QStringLiteral("M")).setInteger(movimento);
    motivoRow.param(QStringLiteral("MOTIVO")).setString(motivo);
    motivoRow.param(QStringLiteral("D")).setString(DescricaoSangriaSuprimento(tipo));
    motivoRow.param(QStringLiteral("Q")).setDateTime(quando);
    motivoRow.param(QStringLiteral("V")).setCurrency(valor);
    motivoRow.execute();
    if (caixaGeral &&
        !TPdv::lancarCaixaMovDiario(sangria ? TTipoLancamento::tpSangria : TTipoLancamento::tpSuprimento,
                                    iCaixa, valor, &conexao, &t))
        return TGravacao::Recusado;
    t.commit();
    return TGravacao::Gravado;
}

QString mensagemCaixaFechado()
{
    return QStringLiteral("Este caixa está fechado. O caixa precisa estar aberto para lançar sangria ou "
                          "suprimento.");
}

} // namespace

QString DescricaoSangriaSuprimento(TSangriaSuprimento tipo)
{
    return tipo == TSangriaSuprimento::Sangria ? QStringLiteral("Sangria") : QStringLiteral("Suprimento");
}

TRecusaSangria VerificaSangriaSuprimento(Connection &conexao, TSangriaSuprimento tipo, int iCaixa,
                                         Currency valor, const QString &motivo, QString *mensagem)
{
    const bool sangria = tipo == TSangriaSuprimento::Sangria;
    auto recusa = [&](TRecusaSangria r, const QString &texto) {
        if (mensagem)
            *mensagem = texto;
        return r;
    };
    if (TPdv::CaixaAberto(iCaixa, &conexao) == 0)
        return recusa(TRecusaSangria::CaixaFechado, mensagemCaixaFechado());
    if (valor <= Currency())
        return recusa(TRecusaSangria::ValorInvalido,
                      sangria ? QStringLiteral("O valor para sangria deve ser maior que zero.")
                              : QStringLiteral("O valor para suprimento deve ser maior que zero."));
    if (shared::LeParametro(conexao, QStringLiteral("NFCE_EXIGE_MOTIVO_SAGSUP")).trimmed() ==
            QLatin1String("S") &&
        motivo.trimmed().isEmpty())
        return recusa(TRecusaSangria::MotivoObrigatorio,
                      sangria ? QStringLiteral("Favor informe o motivo da sangria.")
                              : QStringLiteral("Favor informe o motivo do suprimento."));
    return TRecusaSangria::Nenhuma;
}

bool GravaSangriaSuprimento(Connection &conexao, TSangriaSuprimento tipo, int iCaixa, Currency valor,
                            const QString &motivo, const QDateTime &quando)
{
    const Currency centavos = valor.rounded(2);
    for (int tentativa = 1;; ++tentativa) {
        try {
            switch (grava(conexao, tipo, iCaixa, centavos, motivo, quando)) {
            case TGravacao::Gravado:
                return true;
            case TGravacao::CaixaFechado:
                shared::MostraMensagem(mensagemCaixaFechado(), platform::MessageKind::Information);
                return false;
            case TGravacao::Recusado:
                return false;
            }
        } catch (const platform::db::DbError &e) {
            // Another station wrote the same movement meanwhile: the whole entry again on its new total.
            if (e.isDeadlock() && tentativa < kTentativas)
                continue;
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   platform::MessageKind::Information);
            return false;
        } catch (const std::exception &) {
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   platform::MessageKind::Information);
            return false;
        }
    }
}

} // namespace tavil::pos
