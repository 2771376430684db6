#pragma once

// A sale paid by PIX for the actions' tests: its receivable, due on the sale's day, is settled when recorded.
// The recording's clock is fixed, so the sale does not depend on the day the test runs.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "gravacao_apoio.h"
#include "platform/db/connection.h"
#include "pos/sale/recording/gravacao_venda.h"

namespace tavil::test::nfce {

inline int GravaVendaPix(platform::db::Connection &loja)
{
    static const QDateTime kMomentoVenda(QDate(2026, 12, 17), QTime(10, 0, 0));
    pos::TGravacaoVenda f(&loja);
    f.DefineRelogio([](platform::db::Transaction &) { return kMomentoVenda; });
    PreencheVenda(f, 3, 1);
    Pagamento(f, 8, "30", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
    f.Aberta.pagamentos.back().meio = QStringLiteral("17");
    pos::TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), kMomentoVenda.date(),
                                     platform::Currency(30), 16, 0, 0);
    const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    return nf.id_NFVenda;
}

} // namespace tavil::test::nfce
