#pragma once

// A sale paid by PIX for the actions' tests: its receivable is settled when recorded.

#include <QDate>

#include "gravacao_apoio.h"
#include "platform/db/connection.h"
#include "pos/sale/recording/gravacao_venda.h"

namespace tavil::test::nfce {

inline int GravaVendaPix(platform::db::Connection &loja)
{
    pos::TGravacaoVenda f(&loja);
    PreencheVenda(f, 3, 1);
    Pagamento(f, 8, "30", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
    f.Aberta.pagamentos.back().meio = QStringLiteral("17");
    pos::TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), QDate::currentDate(),
                                     platform::Currency(30), 16, 0, 0);
    const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    return nf.id_NFVenda;
}

} // namespace tavil::test::nfce
